#include "sources/InstagramApiFetch.h"

#include "net/CookieJar.h"
#include "net/FetchURL.h"
#include "net/GzipInflate.h"

#include <QUrl>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A current desktop browser; the API answers its own web pages' requests.
const QString kFixedHeaders =
    u"User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
    "(KHTML, like Gecko) Chrome/143.0.0.0 Safari/537.36\r\n"
    "Accept: */*\r\n"
    "Accept-Language: zh-CN,zh;q=0.9,en;q=0.8\r\n"
    "Accept-Encoding: gzip\r\n"
    "X-IG-App-ID: 936619743392459\r\n"
    "X-Requested-With: XMLHttpRequest\r\n"
    "Sec-Fetch-Site: same-origin\r\n"
    "Sec-Fetch-Mode: cors\r\n"
    "Sec-Fetch-Dest: empty"_s;

// Feed pages are a few hundred KB; anything far larger is not an answer of the API.
constexpr std::uint32_t kLargestAnswerKB = 32 * 1024;

// A cookie value becomes a header value only when it cannot change the
// header block: visible ASCII without separators.
bool IsHeaderSafe(const QString& value) {
    return !value.isEmpty() && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u';' && c != u',';
    });
}

// The port is not part of the result, and an address without a scheme yields an empty host.
QString HostOf(const QString& address) {
    return QUrl(address, QUrl::TolerantMode).host();
}

} // namespace

QString InstagramApiHeaders(const QString& address, const QString& referer) {
    QString headers = kFixedHeaders;
    const QString token = CCookieJar::Instance().Value(HostOf(address), u"csrftoken"_s);
    if (IsHeaderSafe(token))
        headers += u"\r\nX-CSRFToken: "_s + token;
    headers += u"\r\nReferer: "_s + referer;
    return headers;
}

// Shows only that a session cookie is stored, not that the service still accepts it.
bool HasInstagramSession(const QString& apiBase) {
    const QString host = HostOf(CInstagramApiReader::NormalizedBase(apiBase));
    return !host.isEmpty() && !CCookieJar::Instance().Value(host, u"sessionid"_s).isEmpty();
}

CInstagramApiReader::RequestFetch MakeInstagramApiFetch(const std::atomic<bool>* abort) {
    // One request record and fetch object serve every request of a listing.
    auto request = std::make_shared<ST_URLREQUEST>(QString(), QString(), 20000);
    auto source = std::make_shared<CURLSource2>();
    request->cancel = abort;
    request->maxSizeKB = kLargestAnswerKB;
    return [request, source](const QString& address, const QString& referer) {
        request->address = address;
        request->headers = InstagramApiHeaders(address, referer);
        ST_APIRESPONSE response;
        response.arrived = FetchURL(*request, *source, 0);
        response.finalAddress = source->FinalAddress();
        if (!response.arrived)
            return response;
        response.status = source->StatusCode();
        if (source->IsGzip())
            GzipInflate(source->Body().constData(), source->Body().size(), response.body);
        else
            response.body = source->Body();
        return response;
    };
}
