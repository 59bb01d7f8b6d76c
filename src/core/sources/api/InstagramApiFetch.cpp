#include "sources/api/InstagramApiFetch.h"

#include "net/BrowserIdentity.h"
#include "net/CookieJar.h"
#include "net/FailureText.h"
#include "net/FetchURL.h"
#include "net/GzipInflate.h"
#include "net/PageLimits.h"
#include "sources/api/ApiAddresses.h"

#include <QMap>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The script requests of the site's own pages (the engine adds the browser's
// User-Agent and, on https, its client hints).
const QString kFixedHeaders = u"Accept: */*\r\n"
                              "Accept-Language: zh-CN,zh;q=0.9,en;q=0.8\r\n"
                              "Accept-Encoding: gzip\r\n"
                              "X-IG-App-ID: 936619743392459\r\n"
                              "X-ASBD-ID: 359341\r\n"
                              "X-Requested-With: XMLHttpRequest\r\n"
                              "Sec-Fetch-Site: same-origin\r\n"
                              "Sec-Fetch-Mode: cors\r\n"
                              "Sec-Fetch-Dest: empty"_s;

// The app interface answers the app: its User-Agent and app id.
const QString kAppHeaders =
    u"User-Agent: Instagram 361.0.0.35.82 Android (34/14; 420dpi; 1080x2400; samsung; "
    "SM-S911B; dm1q; qcom; en_US; 674675155)\r\n"
    "Accept: */*\r\n"
    "Accept-Language: zh-CN, en-US\r\n"
    "Accept-Encoding: gzip\r\n"
    "X-IG-App-ID: 567067343352427"_s;

// The session cookies the app sends as headers of their own.
const std::pair<const char16_t*, const char16_t*> kAppCookieHeaders[] = {
    {u"mid", u"X-MID"},
    {u"ds_user_id", u"IG-U-DS-USER-ID"},
    {u"ig_did", u"X-IG-Device-ID"},
    {u"rur", u"IG-U-RUR"},
};

// What the site's pages send before the service has handed out a claim.
const QString kNoClaim = u"0"_s;

// A cookie or header value becomes a header value only when it cannot change
// the header block: visible ASCII without separators.
bool IsHeaderSafe(const QString& value) {
    return !value.isEmpty() && value.size() <= 4096 &&
           std::all_of(value.cbegin(), value.cend(), [](QChar c) {
               return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u';' && c != u',';
           });
}

QString HostOf(const QString& address) {
    return QUrl(address, QUrl::TolerantMode).host();
}

// The value of a header of the response head; empty when absent.
QString HeaderValue(const QString& head, QStringView name) {
    for (const QStringView line : QStringView(head).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed().toString();
    }
    return {};
}

// The "ig-set-<name>" headers of an answer: the app sends each back as
// "<name>" with the next requests (a new rur, a renewed authorization).
void CarryAppHeaders(const QString& head, QMap<QString, QString>& carried) {
    constexpr QStringView kSet = u"ig-set-";
    for (const QStringView line : QStringView(head).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        const QStringView name = colon > 0 ? line.left(colon).trimmed() : QStringView();
        if (!name.startsWith(kSet, Qt::CaseInsensitive) || name.size() == kSet.size())
            continue;
        const QString value = line.mid(colon + 1).trimmed().toString();
        const QString sent = name.mid(kSet.size()).toString().toLower();
        const bool plainName = std::all_of(sent.cbegin(), sent.cend(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
        });
        // A renewed token may hold blanks ("Bearer IGT:2:…"); nothing may end the line.
        if (plainName && !value.isEmpty() && !value.contains(u'\r') && value.size() <= 4096)
            carried.insert(sent, value);
    }
}

QString AppInterfaceHeaders(const ST_APIREQUEST& request, const QMap<QString, QString>& carried) {
    QString headers = kAppHeaders;
    const QString host = HostOf(request.address);
    for (const auto& [cookie, header] : kAppCookieHeaders) {
        const QString name = QString::fromUtf16(header);
        const QString value = CCookieJar::Instance().Value(host, QString::fromUtf16(cookie));
        if (IsHeaderSafe(value) && !carried.contains(name.toLower()))
            headers += u"\r\n"_s + name + u": "_s + value;
    }
    for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
        if (it.key() != u"authorization"_s)
            headers += u"\r\n"_s + it.key() + u": "_s + it.value();
    }
    headers += u"\r\nAuthorization: "_s +
               carried.value(u"authorization"_s, QString::fromLatin1(request.appAuthorization));
    if (request.form)
        headers += u"\r\nContent-Type: application/x-www-form-urlencoded"_s;
    return headers;
}

} // namespace

QString InstagramApiHeaders(const ST_APIREQUEST& request, const QString& wwwClaim) {
    // A page is loaded as a navigation, without the API's own headers.
    if (request.navigation)
        return NavigationHeaders(request.address, request.referer);
    QString headers = kFixedHeaders;
    headers += u"\r\nX-IG-WWW-Claim: "_s + (IsHeaderSafe(wwwClaim) ? wwwClaim : kNoClaim);
    const QString token = CCookieJar::Instance().Value(HostOf(request.address), u"csrftoken"_s);
    if (IsHeaderSafe(token))
        headers += u"\r\nX-CSRFToken: "_s + token;
    if (IsHeaderSafe(request.fbLsd))
        headers += u"\r\nX-FB-LSD: "_s + request.fbLsd;
    if (IsHeaderSafe(request.friendlyName))
        headers += u"\r\nX-FB-Friendly-Name: "_s + request.friendlyName;
    if (IsHeaderSafe(request.rootField))
        headers += u"\r\nX-Root-Field-Name: "_s + request.rootField;
    if (request.form) {
        headers += u"\r\nContent-Type: application/x-www-form-urlencoded"_s;
        const QUrl address(request.address);
        headers += u"\r\nOrigin: "_s + address
                                           .adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                                     QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                           .toString(QUrl::FullyEncoded);
    }
    headers += u"\r\nReferer: "_s + request.referer;
    return headers;
}

bool HasCsrfToken(const QString& apiBase) {
    const QString host = HostOf(CApiAddresses::NormalizedBase(apiBase));
    return !host.isEmpty() && IsHeaderSafe(CCookieJar::Instance().Value(host, u"csrftoken"_s));
}

bool HasInstagramSession(const QString& apiBase) {
    const QString host = HostOf(CApiAddresses::NormalizedBase(apiBase));
    return !host.isEmpty() && !CCookieJar::Instance().Value(host, u"sessionid"_s).isEmpty();
}

void TakeAppSession(ST_INSTAGRAMAPIALBUM& album) {
    const QString host = HostOf(CApiAddresses::NormalizedBase(album.apiBase));
    if (host.isEmpty())
        return;
    album.dsUserId = CCookieJar::Instance().Value(host, u"ds_user_id"_s);
    album.sessionId = CCookieJar::Instance().Value(host, u"sessionid"_s);
}

qint64 AnswerBytes(const CURLSource2& source) {
    bool ok = false;
    const qint64 declared =
        HeaderValue(source.ResponseHeaders(), u"Content-Length").toLongLong(&ok);
    return std::max(source.BodyBytes(), ok ? declared : 0);
}

NetFailure NetFailureOf(int curlCode, bool timedOut, qint64 bodyBytes) {
    if (bodyBytes > kMaxPageBytes)
        return NetFailure::TooLarge;
    if (timedOut || curlCode == CURLE_OPERATION_TIMEDOUT)
        return NetFailure::TimedOut;
    if (curlCode == CURLE_COULDNT_CONNECT)
        return NetFailure::ConnectionRefused;
    if (curlCode == CURLE_COULDNT_RESOLVE_HOST || curlCode == CURLE_COULDNT_RESOLVE_PROXY)
        return NetFailure::HostUnknown;
    return NetFailure::Other;
}

ApiRequestFetch MakeInstagramApiFetch(const std::atomic<bool>* abort) {
    // One request record and fetch object serve every request of a listing.
    auto request = std::make_shared<ST_URLREQUEST>(QString(), QString(), 20000);
    auto source = std::make_shared<CURLSource2>();
    auto claim = std::make_shared<QString>(kNoClaim);
    auto carried = std::make_shared<QMap<QString, QString>>(); // of the app interface
    request->cancel = abort;
    request->maxSizeKB = std::uint32_t(kMaxPageBytes / 1024);
    return [request, source, claim, carried](const ST_APIREQUEST& asked) {
        const bool app = !asked.appAuthorization.isEmpty();
        request->address = asked.address;
        request->headers =
            app ? AppInterfaceHeaders(asked, *carried) : InstagramApiHeaders(asked, *claim);
        // The app sends its bearer token instead of the cookies.
        request->sendCookies = !app;
        request->postData = asked.form;
        request->verb = asked.form ? u"POST"_s : u"GET"_s;
        ST_APIRESPONSE response;
        response.arrived = FetchURL(*request, *source, 0);
        response.finalAddress = source->FinalAddress();
        if (!response.arrived) {
            if (source->Failure() == RequestFailure::BadRedirect)
                response.refusedRedirect = source->RefusedRedirect();
            response.failure =
                source->PageTooLarge()
                    ? NetFailure::TooLarge
                    : NetFailureOf(source->CurlCode(), source->TimedOut(), AnswerBytes(*source));
            response.failureText = NetworkFailureText(*source, QUrl(asked.address).host());
            return response;
        }
        response.status = source->StatusCode();
        const QString newClaim = HeaderValue(source->ResponseHeaders(), u"x-ig-set-www-claim");
        if (IsHeaderSafe(newClaim))
            *claim = newClaim;
        if (app)
            CarryAppHeaders(source->ResponseHeaders(), *carried);
        if (source->IsGzip())
            GzipInflate(source->Body().constData(), source->Body().size(), response.body);
        else
            response.body = source->Body();
        // The engine bounds what arrives; the inflated answer is bounded here.
        if (source->Body().size() > kMaxPageBytes || response.body.size() > kMaxPageBytes) {
            response = ST_APIRESPONSE();
            response.finalAddress = source->FinalAddress();
            response.failure = NetFailure::TooLarge;
        }
        return response;
    };
}
