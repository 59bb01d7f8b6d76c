#include "sources/LegacyPageFetch.h"

#include "net/FetchURL.h"

#include <memory>

namespace {

// What a browser of the time sent; the service answered these requests with
// the media pages the reader cuts.
const QString kPageHeaders = QStringLiteral(
    "User-Agent: Mozilla/5.0 (Windows NT 5.1) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/30.0.1599.101 Safari/537.36\r\n"
    "Accept-Encoding: gzip, deflate\r\n"
    "Accept-Language:zh-CN,zh;q=0.8");

} // namespace

CInstagramReader::PageFetch MakeLegacyPageFetch(const std::atomic<bool>* abort) {
    // One request record and fetch object serve every page of a listing.
    auto request = std::make_shared<ST_URLREQUEST>(QString(), QString(), 20000);
    auto source = std::make_shared<CURLSource2>();
    request->headers = kPageHeaders;
    request->cancel = abort;
    return [request, source](const QString& address, QString& pageText) {
        request->address = address;
        if (!FetchURL(*request, *source, 0))
            return false;
        source->GetBodyText(pageText, TEXT_INFLATE | TEXT_UTF8);
        return true;
    };
}
