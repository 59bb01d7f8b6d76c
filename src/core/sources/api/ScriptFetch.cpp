/*
 * Builds a function that downloads one script and gives its text, or nullopt when anything went
 * wrong. Each call starts the blocking FetchURL on the caller's thread, while a CTransferWatch
 * thread raises the shared cancel flag on time-out or abort. The watch is destroyed, and so
 * joined, before the result is judged. The returned function keeps the abort pointer, so the flag
 * must outlive it; the limits are copied.
 */
#include "sources/api/ScriptFetch.h"

#include "net/FetchURL.h"
#include "net/GzipInflate.h"
#include "net/URLSource2.h"

#include <QUrl>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// How often the watch looks at the listing's own stop flag.
constexpr auto kWatchSlice = std::chrono::milliseconds(50);

// Raises cancel when the time is up or abort is raised, whichever comes
// first; ends with its owner.
class CTransferWatch {
public:
    CTransferWatch(std::atomic<bool>& cancel, const std::atomic<bool>* abort,
                   std::chrono::milliseconds timeout)
        : thread_([this, &cancel, abort, timeout] {
              const auto end = std::chrono::steady_clock::now() + timeout;
              std::unique_lock lock(mutex_);
              while (!done_) {
                  const auto now = std::chrono::steady_clock::now();
                  if (now >= end || (abort && abort->load())) {
                      cancel = true;
                      return;
                  }
                  // Sleeps in slices because abort is a bare flag that wakes nobody. With 20 ms
                  // left the wait is 20 ms, not 50, so the time-out is not overrun by a slice.
                  wake_.wait_for(
                      lock, std::min<std::chrono::steady_clock::duration>(kWatchSlice, end - now));
              }
          }) {}
    ~CTransferWatch() {
        {
            // Set under the lock, so the watch cannot test done_ and then miss the wake-up before
            // it starts waiting.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    CTransferWatch(const CTransferWatch&) = delete;
    CTransferWatch& operator=(const CTransferWatch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    // Declared last: the thread starts using the mutex, the condition and done_ during
    // construction, so they must exist before it.
    std::thread thread_;
};

bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port() == b.port();
}

} // namespace

ScriptFetch MakeScriptFetch(const std::atomic<bool>* abort, const ST_SCRIPTLIMITS& limits) {
    return [abort, limits](const QString& address,
                           const QString& referer) -> std::optional<QByteArray> {
        if (abort && abort->load())
            return std::nullopt;
        const auto ms = std::uint32_t(std::max<qint64>(1, limits.timeout.count()));
        ST_URLREQUEST request(address, QString(), ms);
        std::atomic<bool> cancel{false};
        request.cancel = &cancel;
        // Whole kilobytes, at least 1: the default limit gives 4096, a limit of 500 bytes gives 1.
        request.maxSizeKB = std::uint32_t(std::max<qint64>(1, limits.largestScript / 1024));
        request.headers =
            u"Accept: */*\r\n"
            "Accept-Language: zh-CN,zh;q=0.9,en;q=0.8\r\n"
            "Accept-Encoding: gzip\r\n"
            "Sec-Fetch-Dest: script\r\n"
            "Sec-Fetch-Mode: no-cors\r\n"
            "Sec-Fetch-Site: "_s +
            (SameOrigin(QUrl(address), QUrl(referer)) ? u"same-origin"_s : u"cross-site"_s) +
            u"\r\nReferer: "_s + referer;
        CURLSource2 source;
        bool arrived = false;
        {
            const CTransferWatch watch(cancel, abort, limits.timeout);
            arrived = FetchURL(request, source, 0);
        }
        // A cancel raised just as the transfer finished still discards the script.
        if (!arrived || cancel.load() || source.StatusCode() != 200)
            return std::nullopt;
        QByteArray text;
        if (source.IsGzip())
            GzipInflate(source.Body().constData(), source.Body().size(), text);
        else
            text = source.Body();
        // A gzip body grows when unpacked, so the limit is checked again on the final text, to the
        // byte.
        if (text.size() > limits.largestScript)
            return std::nullopt;
        return text;
    };
}
