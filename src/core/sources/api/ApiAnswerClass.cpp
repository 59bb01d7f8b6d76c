#include "sources/api/ApiAnswerClass.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStatusNotFound = 404;
constexpr int kStatusTooManyRequests = 429;

QJsonObject JsonObjectOf(const QByteArray& body) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object() : QJsonObject();
}

// GraphQL error codes of the service.
constexpr int kLoggedOutQueryCode = 1675002;  // "Unauthorized logged out query."
constexpr int kMissingVariableCode = 1675012; // missing_required_variable_value

// The service's "please wait" comes with 401, 403 or 400, mostly with
// require_login: true; its message follows the language asked for, so the
// shape decides, and the English words only where the shape says nothing.
bool AsksToWait(const QJsonObject& answer) {
    if (answer.value(u"require_login"_s).toBool() && answer.value(u"status"_s) == u"fail"_s)
        return true;
    const QString message = answer.value(u"message"_s).toString();
    return message.contains(u"wait"_s, Qt::CaseInsensitive);
}

// {"message":<localised>,"require_login":true,"igweb_rollout":true,"status":"fail"}
bool IsLoginWall(const QJsonObject& answer) {
    return answer.value(u"require_login"_s).toBool() && answer.value(u"igweb_rollout"_s).toBool();
}

bool HasErrorCode(const QJsonObject& answer, int code) {
    const QJsonArray errors = answer.value(u"errors"_s).toArray();
    return std::any_of(errors.cbegin(), errors.cend(), [code](const QJsonValue& error) {
        return error.toObject().value(u"code"_s).toInteger() == code;
    });
}

bool IsRetiredApiPath(const QString& requestAddress) {
    return QUrl(requestAddress).path().startsWith(u"/api/v1/"_s);
}

// Refusals of the request's form rather than of the account.
bool RefusesTheRequest(const QJsonObject& answer) {
    const QString message = answer.value(u"message"_s).toString();
    return message.contains(u"useragent mismatch"_s, Qt::CaseInsensitive) ||
           message.contains(u"SecFetch Policy violation"_s, Qt::CaseInsensitive);
}

// A query the service no longer runs answers with errors only.
bool HasOnlyErrors(const QJsonObject& answer) {
    const QJsonValue data = answer.value(u"data"_s);
    return answer.value(u"errors"_s).isArray() && (data.isNull() || data.isUndefined());
}

bool IsFeedbackRequired(const QJsonObject& answer) {
    return answer.value(u"message"_s).toString() == u"feedback_required"_s ||
           answer.contains(u"feedback_required"_s);
}

// Followed redirects that ended at the site's home page instead of the answer.
bool WentHome(const QString& requestAddress, const QString& finalAddress) {
    if (finalAddress.isEmpty())
        return false;
    const QUrl asked(requestAddress);
    const QUrl ended(finalAddress);
    const bool askedHome = asked.path().isEmpty() || asked.path() == u"/"_s;
    const bool endedHome = ended.path().isEmpty() || ended.path() == u"/"_s;
    return endedHome && !askedHome;
}

ApiAnswerKind KindOfFailure(NetFailure failure) {
    switch (failure) {
    case NetFailure::ConnectionRefused:
        return ApiAnswerKind::ConnectionRefused;
    case NetFailure::HostUnknown:
        return ApiAnswerKind::HostUnknown;
    case NetFailure::TimedOut:
        return ApiAnswerKind::TimedOut;
    case NetFailure::TooLarge:
        return ApiAnswerKind::TooLarge;
    case NetFailure::None:
    case NetFailure::Other:
        break;
    }
    return ApiAnswerKind::NetworkFailed;
}

} // namespace

bool CApiAnswerClass::IsLoginPage(const QString& address) {
    const QString path = QUrl(address).path();
    for (const QString& start : {u"/accounts/login"_s, u"/challenge"_s, u"/auth_platform"_s}) {
        if (path.startsWith(start, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool CApiAnswerClass::AsksForLogin(const QByteArray& body) {
    const QJsonObject root = JsonObjectOf(body);
    const QString message = root.value(u"message"_s).toString();
    return root.value(u"require_login"_s).toBool() || message == u"login_required"_s ||
           message == u"checkpoint_required"_s || message == u"challenge_required"_s;
}

bool CApiAnswerClass::IsNetworkFailure(ApiAnswerKind kind) {
    return kind == ApiAnswerKind::ConnectionRefused || kind == ApiAnswerKind::HostUnknown ||
           kind == ApiAnswerKind::TimedOut || kind == ApiAnswerKind::TooLarge ||
           kind == ApiAnswerKind::NetworkFailed;
}

ApiAnswerKind CApiAnswerClass::Classify(const QString& requestAddress, const ST_APIRESPONSE& answer,
                                        [[maybe_unused]] bool sessionSent) {
    if (!answer.arrived)
        return KindOfFailure(answer.failure);
    if (IsLoginPage(answer.finalAddress))
        return ApiAnswerKind::LoginNeeded;
    // Whether the session is fine or not, the route itself is closed (or
    // lacked its tokens): the walker asks whether the home page redirects too.
    if (WentHome(requestAddress, answer.finalAddress))
        return ApiAnswerKind::RedirectedHome;
    if (answer.status == kStatusTooManyRequests)
        return ApiAnswerKind::RateLimited;
    const QJsonObject json = JsonObjectOf(answer.body);
    if (IsFeedbackRequired(json))
        return ApiAnswerKind::FeedbackRequired;
    if (RefusesTheRequest(json))
        return ApiAnswerKind::RequestRejected;
    const bool success = answer.status >= 200 && answer.status < 300;
    const bool clientError = answer.status >= 400 && answer.status < 500;
    if (clientError && IsLoginWall(json))
        return ApiAnswerKind::LoginWall;
    if (clientError && AsksToWait(json))
        return ApiAnswerKind::PleaseWait;
    // Errors beside data are the service's partial answers: data all the same.
    if (HasOnlyErrors(json)) {
        if (HasErrorCode(json, kLoggedOutQueryCode))
            return ApiAnswerKind::LoginNeeded;
        if (HasErrorCode(json, kMissingVariableCode))
            return ApiAnswerKind::QueryOutdated;
        if (success)
            return ApiAnswerKind::QueryFailed;
    }
    if (answer.status == 403 && answer.body.trimmed().startsWith('<'))
        return ApiAnswerKind::Forbidden;
    if (answer.status == 401 || answer.status == 403 || AsksForLogin(answer.body))
        return ApiAnswerKind::LoginNeeded;
    if (answer.status == kStatusNotFound)
        return IsRetiredApiPath(requestAddress) ? ApiAnswerKind::RouteRetired
                                                : ApiAnswerKind::NotFound;
    if (answer.status >= 500 && answer.status < 600)
        return ApiAnswerKind::ServerError;
    return success ? ApiAnswerKind::Ok : ApiAnswerKind::ClientError;
}

RouteAction CApiAnswerClass::ActionOf(ApiAnswerKind kind) {
    switch (kind) {
    case ApiAnswerKind::Ok:
        return RouteAction::Use;
    case ApiAnswerKind::RateLimited:
        return RouteAction::WaitOut;
    case ApiAnswerKind::ConnectionRefused:
    case ApiAnswerKind::HostUnknown:
    case ApiAnswerKind::TimedOut:
    case ApiAnswerKind::TooLarge:
    case ApiAnswerKind::NetworkFailed:
        return RouteAction::Stop;
    case ApiAnswerKind::LoginNeeded:
    case ApiAnswerKind::LoginWall:
    case ApiAnswerKind::SessionExpired:
    case ApiAnswerKind::RedirectedHome:
    case ApiAnswerKind::RouteRetired:
    case ApiAnswerKind::QueryOutdated:
    case ApiAnswerKind::PleaseWait:
    case ApiAnswerKind::FeedbackRequired:
    case ApiAnswerKind::QueryFailed:
    case ApiAnswerKind::RequestRejected:
    case ApiAnswerKind::Forbidden:
    case ApiAnswerKind::ServerError: // after its one retry
    case ApiAnswerKind::NotFound:
    case ApiAnswerKind::ClientError:
        break;
    }
    return RouteAction::MoveOn;
}

QString CApiAnswerClass::Describe(ApiAnswerKind kind, const ST_APIRESPONSE& answer) {
    if (kind == ApiAnswerKind::NetworkFailed && !answer.failureText.isEmpty())
        return answer.failureText;
    return Describe(kind, answer.status);
}

QString CApiAnswerClass::Describe(ApiAnswerKind kind, int status) {
    switch (kind) {
    case ApiAnswerKind::Ok:
        return QCoreApplication::translate("ApiAnswerClass", "成功");
    case ApiAnswerKind::LoginNeeded:
        return QCoreApplication::translate("ApiAnswerClass", "需要登录");
    case ApiAnswerKind::LoginWall:
        return QCoreApplication::translate("ApiAnswerClass",
                                           "需要登录（Instagram 只向已登录的用户提供）");
    case ApiAnswerKind::SessionExpired:
        return QCoreApplication::translate("ApiAnswerClass",
                                           "连首页也被重定向：账号受限或登录已过期，请重新登录");
    case ApiAnswerKind::RedirectedHome:
        return QCoreApplication::translate("ApiAnswerClass", "此途径已关闭（被重定向到首页）");
    case ApiAnswerKind::RouteRetired:
        return QCoreApplication::translate("ApiAnswerClass", "此接口已停用（HTTP 404）");
    case ApiAnswerKind::QueryOutdated:
        return QCoreApplication::translate("ApiAnswerClass", "查询的参数已过期（1675012）");
    case ApiAnswerKind::RateLimited:
        return QCoreApplication::translate("ApiAnswerClass",
                                           "请求过于频繁，Instagram 要求稍后再试");
    case ApiAnswerKind::PleaseWait:
        return QCoreApplication::translate("ApiAnswerClass", "Instagram 要求稍后再试（HTTP %1）")
            .arg(status);
    case ApiAnswerKind::QueryFailed:
        return QCoreApplication::translate("ApiAnswerClass", "查询已失效（答复只有错误信息）");
    case ApiAnswerKind::RequestRejected:
        return QCoreApplication::translate("ApiAnswerClass", "Instagram 拒绝了这种请求（HTTP %1）")
            .arg(status);
    case ApiAnswerKind::Forbidden:
        return QCoreApplication::translate("ApiAnswerClass", "访问被拒绝（HTTP 403）");
    case ApiAnswerKind::FeedbackRequired:
        return QCoreApplication::translate(
            "ApiAnswerClass",
            "Instagram 暂时限制了这个账号的访问（feedback_required），请过一段时间再试");
    case ApiAnswerKind::ServerError:
        return QCoreApplication::translate("ApiAnswerClass", "Instagram 服务器出错（HTTP %1）")
            .arg(status);
    case ApiAnswerKind::NotFound:
        return QCoreApplication::translate("ApiAnswerClass", "账号不存在");
    case ApiAnswerKind::ClientError:
        return QCoreApplication::translate("ApiAnswerClass", "意外的答复（HTTP %1）").arg(status);
    case ApiAnswerKind::ConnectionRefused:
        return QCoreApplication::translate("ApiAnswerClass", "无法连接到服务器（连接被拒绝）");
    case ApiAnswerKind::HostUnknown:
        return QCoreApplication::translate("ApiAnswerClass", "找不到服务器（域名解析失败）");
    case ApiAnswerKind::TimedOut:
        return QCoreApplication::translate("ApiAnswerClass", "连接超时");
    case ApiAnswerKind::TooLarge:
        return QCoreApplication::translate("ApiAnswerClass", "页面过大");
    case ApiAnswerKind::NetworkFailed:
        return QCoreApplication::translate("ApiAnswerClass", "网络错误");
    }
    return {};
}
