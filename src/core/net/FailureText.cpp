/*
 * Turns the outcome of a failed request into one line a user can read. RequestFailureText is the
 * widest entry: it looks at the engine's own reason first, then the HTTP status, then the
 * network's reason through NetworkFailureText, and falls back to a fixed text. Each source of a
 * reason has its own function, and these can be called separately. Texts are marked for extraction
 * where they stand and translated only when asked for.
 */
#include "net/FailureText.h"

#include <QCoreApplication>

#include <curl/curl.h>

#include <array>
#include <utility>

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup misses and the
// untranslated source text comes back.
QString Translated(const char* text) {
    return QCoreApplication::translate("FailureText", text);
}

QString CertificateText(CertificateProblem problem) {
    switch (problem) {
    case CertificateProblem::Expired:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "证书已过期"));
    case CertificateProblem::NotYetValid:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "证书尚未生效"));
    case CertificateProblem::SelfSigned:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "证书不受信任（自签名）"));
    case CertificateProblem::UnknownIssuer:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "证书不受信任（签发机构未知）"));
    case CertificateProblem::WrongHost:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "证书与主机名不符"));
    // None and Other share the general text below. With no default label, compilers that check
    // switches can point out an enumerator added later.
    case CertificateProblem::None:
    case CertificateProblem::Other:
        break;
    }
    return Translated(QT_TRANSLATE_NOOP("FailureText", "证书不受信任"));
}

} // namespace

// An exact match in the table wins, otherwise the status class decides: 404 gives its own text,
// 418 the general one for 4xx.
QString HttpStatusText(int status) {
    // The table holds source strings, not translations, so a language change takes effect at the
    // next call. The array size has to grow with each added row.
    static const std::array<std::pair<int, const char*>, 22> kTexts{{
        {300, QT_TRANSLATE_NOOP("FailureText", "有多个可选地址")},
        {301, QT_TRANSLATE_NOOP("FailureText", "地址已永久转移")},
        {302, QT_TRANSLATE_NOOP("FailureText", "地址已临时转移")},
        {303, QT_TRANSLATE_NOOP("FailureText", "地址已转移")},
        {304, QT_TRANSLATE_NOOP("FailureText", "内容未修改")},
        {307, QT_TRANSLATE_NOOP("FailureText", "地址已临时转移")},
        {308, QT_TRANSLATE_NOOP("FailureText", "地址已永久转移")},
        {400, QT_TRANSLATE_NOOP("FailureText", "请求无效")},
        {401, QT_TRANSLATE_NOOP("FailureText", "需要登录")},
        {403, QT_TRANSLATE_NOOP("FailureText", "访问被拒绝")},
        {404, QT_TRANSLATE_NOOP("FailureText", "文件不存在")},
        {408, QT_TRANSLATE_NOOP("FailureText", "服务器等待请求超时")},
        {410, QT_TRANSLATE_NOOP("FailureText", "文件已被删除")},
        {416, QT_TRANSLATE_NOOP("FailureText", "请求的范围无效")},
        {429, QT_TRANSLATE_NOOP("FailureText", "请求过于频繁")},
        {451, QT_TRANSLATE_NOOP("FailureText", "因法律原因不可用")},
        {500, QT_TRANSLATE_NOOP("FailureText", "服务器内部错误")},
        {501, QT_TRANSLATE_NOOP("FailureText", "服务器不支持该请求")},
        {502, QT_TRANSLATE_NOOP("FailureText", "网关错误")},
        {503, QT_TRANSLATE_NOOP("FailureText", "服务器暂时不可用")},
        {504, QT_TRANSLATE_NOOP("FailureText", "网关超时")},
        {507, QT_TRANSLATE_NOOP("FailureText", "服务器存储空间不足")},
    }};
    for (const auto& [code, text] : kTexts) {
        if (code == status)
            return QStringLiteral("%1 %2").arg(status).arg(Translated(text));
    }
    // Stays in use for statuses below 300, such as a 206 whose answer was of no use.
    const char* byClass = QT_TRANSLATE_NOOP("FailureText", "服务器的答复无法使用");
    // Tested from the highest class down, since 503 would also pass the checks for 400 and 300.
    if (status >= 500)
        byClass = QT_TRANSLATE_NOOP("FailureText", "服务器出错");
    else if (status >= 400)
        byClass = QT_TRANSLATE_NOOP("FailureText", "请求被拒绝");
    else if (status >= 300)
        byClass = QT_TRANSLATE_NOOP("FailureText", "地址已转移");
    return QStringLiteral("%1 %2").arg(status).arg(Translated(byClass));
}

QString NetworkFailureText(const CURLSource2& source, const QString& host) {
    const int code = source.CurlCode();
    const QByteArrayView error(source.ErrorText());
    // A time-out of the engine's own need not come with libcurl's time-out code, so both are
    // asked.
    if (source.TimedOut() || code == CURLE_OPERATION_TIMEDOUT)
        return Translated(QT_TRANSLATE_NOOP("FailureText", "超时"));
    // Comes before the switch, whose default would give only libcurl's general words for a refused
    // certificate. Passing both values to one arg call keeps a percent sign in the first from
    // being taken for a place marker.
    if (source.Certificate() != CertificateProblem::None)
        return QCoreApplication::translate("FailureText", "%1（%2）")
            .arg(CertificateText(source.Certificate()), host);
    switch (code) {
    case CURLE_OK:
    case CURLE_WRITE_ERROR: // ended by us: the caller knows why
        return QString();
    case CURLE_COULDNT_CONNECT:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "连接被拒绝"));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "找不到服务器（域名解析失败）"));
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // Both codes cover several causes, so libcurl's message decides: "Connection reset by
        // peer" holds "reset" and gets the more exact text.
        return error.toByteArray().toLower().contains("reset")
                   ? Translated(QT_TRANSLATE_NOOP("FailureText", "连接被重置"))
                   : Translated(QT_TRANSLATE_NOOP("FailureText", "连接中断"));
    case CURLE_GOT_NOTHING:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "服务器未作答就断开了连接"));
    case CURLE_PARTIAL_FILE:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "传输中途断开"));
    case CURLE_SSL_CONNECT_ERROR:
        return QCoreApplication::translate("FailureText", "无法建立安全连接（%1）").arg(host);
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "连接中断"));
    default:
        return QCoreApplication::translate("FailureText", "网络错误（%1）")
            .arg(QString::fromUtf8(curl_easy_strerror(CURLcode(code))));
    }
}

QString RefusedRedirectText(const QString& target) {
    // The server chose the address: a long one is cut, not shown whole.
    constexpr qsizetype kShownLength = 200;
    // A target of exactly 200 characters is shown whole; one of 201 becomes its first 200 and an
    // ellipsis.
    const QString shown =
        target.size() > kShownLength ? target.first(kShownLength) + u'\u2026' : target;
    return QCoreApplication::translate("FailureText", "重定向到了不支持的地址：%1").arg(shown);
}

QString RequestFailureText(const CURLSource2& source, const QString& host) {
    // Goes before the status check, as a refused redirect comes with a 3xx status that would
    // otherwise be shown instead of the target.
    switch (source.Failure()) {
    case RequestFailure::BadRedirect:
        return RefusedRedirectText(source.RefusedRedirect());
    case RequestFailure::FileWrite:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "无法写入文件（磁盘已满或不可写入）"));
    case RequestFailure::TooSlow:
        return Translated(QT_TRANSLATE_NOOP("FailureText", "传输过慢"));
    default:
        break;
    }
    // A refused status ends the transfer from our side, as a write error.
    if (source.LastStatus() >= 300)
        return HttpStatusText(source.LastStatus());
    // Empty for CURLE_OK and CURLE_WRITE_ERROR, hence the fixed text after it, which keeps the
    // result from being empty.
    const QString network = NetworkFailureText(source, host);
    if (!network.isEmpty())
        return network;
    return Translated(QT_TRANSLATE_NOOP("FailureText", "无法发出请求（地址无效）"));
}
