/*
 * Repeats a request until its answer passes the content check, the attempts run out or it is
 * cancelled. FetchURL sends, IsGoodContent judges, and PauseUnlessCancelled waits between
 * attempts.
 */
#include "net/FetchURL.h"

#include "net/GzipInflate.h"

#include <chrono>
#include <thread>

namespace {
// Longest single sleep, and so roughly the longest delay before a cancellation is noticed.
constexpr auto kPauseSlice = std::chrono::milliseconds(50);

bool IsGoodContent(const ST_URLREQUEST& request, const CURLSource2& source, unsigned flags) {
    // The comparison is strict: with a minimum of 100, a body of 100 bytes fails and one of 101
    // passes.
    if (!request.outputFile.isEmpty())
        return source.BodyBytes() > qint64(request.minLength);
    QByteArray inflated;
    const bool inflate = (flags & TEXT_INFLATE) && source.IsGzip();
    if (inflate)
        GzipInflate(source.Body().constData(), source.Body().size(), inflated);
    const QByteArray& content = inflate ? inflated : source.Body();
    return content.size() > qsizetype(request.minLength) &&
           (request.rejectText.isEmpty() || !content.contains(request.rejectText));
}

} // namespace

bool PauseUnlessCancelled(const ST_URLREQUEST& request, std::chrono::milliseconds pause) {
    const auto until = std::chrono::steady_clock::now() + pause;
    while (!request.IsCancelled()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return true;
        // A pause of 120 ms sleeps about 50, 50 and 20 ms.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(until - now, kPauseSlice));
    }
    return false;
}

bool FetchURL(ST_URLREQUEST& request, CURLSource2& source, unsigned flags) {
    for (int attempt = 1; attempt <= request.attempts; ++attempt) {
        if (request.IsCancelled())
            return false;
        if (source.SendRequest(request, flags)) {
            // With no content condition set, even an empty body counts as success.
            if (request.minLength == 0 && request.rejectText.isEmpty())
                return true;
            if (IsGoodContent(request, source, flags))
                return true;
        }
        if (!PauseUnlessCancelled(request, std::chrono::seconds(request.retryDelay)))
            return false;
    }
    return false;
}
