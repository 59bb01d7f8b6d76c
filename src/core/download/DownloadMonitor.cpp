#include "download/DownloadMonitor.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the workers of one album share; lives on the monitor's stack and is
// never seen by another album's workers.
struct SharedCounters {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<int> next{0};
    int finished = 0;
    int written = 0;
    int running = 0;
};

} // namespace

CDownloadMonitor::CDownloadMonitor(Worker worker, Progress progress,
                                   const std::atomic<bool>& stopFlag)
    : worker_(std::move(worker)), progress_(std::move(progress)), stop_(stopFlag) {}

ST_DOWNLOADTOTALS CDownloadMonitor::DownloadMonitorFunc(int total, int threads) const {
    ST_DOWNLOADTOTALS totals;
    totals.total = total;
    const int poolSize = std::min(threads, total);
    if (poolSize <= 0)
        return totals;

    SharedCounters shared;
    shared.running = poolSize;
    auto workerLoop = [&] {
        for (;;) {
            if (stop_.load())
                break;
            const int index = shared.next.fetch_add(1);
            if (index >= total)
                break;
            bool written = false;
            try {
                written = worker_(index);
            } catch (...) {
                // a picture that cannot be fetched still counts as finished
            }
            std::lock_guard lock(shared.mutex);
            ++shared.finished;
            if (written)
                ++shared.written;
            shared.changed.notify_all();
        }
        std::lock_guard lock(shared.mutex);
        --shared.running;
        shared.changed.notify_all();
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(poolSize));
    for (int k = 0; k < poolSize; ++k)
        pool.emplace_back(workerLoop);

    int lastShown = 0; // the first pass, after the first worker ends, always shows
    {
        std::unique_lock lock(shared.mutex);
        for (;;) {
            // The stop flag is set from outside without notifying: poll it.
            shared.changed.wait_for(lock, std::chrono::milliseconds(100), [&] {
                return shared.finished != lastShown || shared.running == 0 || stop_.load();
            });
            if (stop_.load() || (shared.running == 0 && shared.finished < total))
                break;
            const bool last = shared.finished >= total;
            if (shared.finished != lastShown || last) {
                lastShown = shared.finished;
                const QString text = QStringLiteral("已下载%1/%2......").arg(lastShown).arg(total);
                lock.unlock();
                progress_(text);
                lock.lock();
            }
            if (last)
                break;
        }
    }
    for (std::thread& worker : pool)
        worker.join();

    std::lock_guard lock(shared.mutex);
    totals.finished = shared.finished;
    totals.written = shared.written;
    return totals;
}
