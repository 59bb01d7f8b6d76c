#include "sources/api/InstagramApiFetch.h"

#include "net/BrowserIdentity.h"
#include "net/CookieJar.h"
#include "net/FetchURL.h"
#include "net/GzipInflate.h"
#include "net/PageLimits.h"
#include "sources/api/ApiAddresses.h"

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
    request->cancel = abort;
    request->maxSizeKB = std::uint32_t(kMaxPageBytes / 1024);
    return [request, source, claim](const ST_APIREQUEST& asked) {
        request->address = asked.address;
        request->headers = InstagramApiHeaders(asked, *claim);
        request->postData = asked.form;
        request->verb = asked.form ? u"POST"_s : u"GET"_s;
        ST_APIRESPONSE response;
        response.arrived = FetchURL(*request, *source, 0);
        response.finalAddress = source->FinalAddress();
        if (!response.arrived) {
            response.failure =
                source->PageTooLarge()
                    ? NetFailure::TooLarge
                    : NetFailureOf(source->CurlCode(), source->TimedOut(), AnswerBytes(*source));
            return response;
        }
        response.status = source->StatusCode();
        const QString newClaim = HeaderValue(source->ResponseHeaders(), u"x-ig-set-www-claim");
        if (IsHeaderSafe(newClaim))
            *claim = newClaim;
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
