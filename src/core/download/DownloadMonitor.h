// Downloads the pictures of one album with a fixed pool of workers: at most
// "threads" downloads at once, pictures started in listing order, every picture
// counted once, progress shown whenever the finished count changes.
#pragma once

#include <QString>

#include <atomic>
#include <functional>

struct ST_DOWNLOADTOTALS {
    int total = 0;    // pictures of the album
    int finished = 0; // pictures whose download ended, written or not
    int written = 0;  // pictures whose file was written
};

class CDownloadMonitor {
public:
    // Downloads picture index; true when its file was written.
    using Worker = std::function<bool(int index)>;
    using Progress = std::function<void(const QString& text)>;

    CDownloadMonitor(Worker worker, Progress progress, const std::atomic<bool>& stopFlag);

    // Runs until every picture is counted, or, after a stop, until the workers
    // that were running have ended; no worker outlives this call.
    ST_DOWNLOADTOTALS DownloadMonitorFunc(int total, int threads) const;

private:
    Worker worker_;
    Progress progress_;
    const std::atomic<bool>& stop_;
};
