// Downloads the pictures of one album with a fixed pool of workers: at most
// "threads" downloads at once, pictures started in listing order, every picture
// counted once, progress shown whenever a count changes. The pool follows a
// listing that is still running: workers that have caught up with it wait
// until the next picture is listed or the listing ends.
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

// How one picture's download ended.
enum class PictureOutcome {
    Failed,
    Written,
    Skipped,    // left out by the user's own size limits: not a failure
    AlreadyHad, // the folder holds it from an earlier run: neither written nor failed
};

struct ST_DOWNLOADTOTALS {
    int total = 0;         // pictures listed
    int finished = 0;      // pictures whose download ended, written or not
    int written = 0;       // pictures whose file was written
    int skipped = 0;       // pictures the user's size limits left out
    int firstWritten = -1; // lowest index whose file was written, -1 when none
    int alreadyHad = 0;    // pictures the folder held already
};

// What the progress line shows at one moment.
struct ST_DOWNLOADPROGRESS {
    int written = 0;
    int failed = 0;
    int listed = 0;
    bool listing = false; // the listing is still running
    int skipped = 0;
    int alreadyHad = 0;
    bool operator==(const ST_DOWNLOADPROGRESS&) const = default;
};

// "已下载3/12......", "已下载3/12，失败1......", "已下载3/12，跳过2......",
// "已下载3/12，已有5......", "已下载3/12（列表获取中）......".
QString DownloadProgressText(const ST_DOWNLOADPROGRESS& progress);
// The part after "已下载3/12": "，失败1，跳过2，已有5（列表获取中）".
QString DownloadProgressDetails(const ST_DOWNLOADPROGRESS& progress);
// The counts back from a text of DownloadProgressText in the language in use;
// none for any other text.
std::optional<ST_DOWNLOADPROGRESS> ParseDownloadProgressText(const QString& text);

class CDownloadMonitor {
public:
    // Downloads picture index.
    using Worker = std::function<PictureOutcome(int index)>;
    // The same for a worker that knows only whether the file was written.
    using WrittenWorker = std::function<bool(int index)>;
    using Progress = std::function<void(const QString& text)>;

    CDownloadMonitor(Worker worker, Progress progress, const std::atomic<bool>& stopFlag);
    CDownloadMonitor(WrittenWorker worker, Progress progress, const std::atomic<bool>& stopFlag);

    CDownloadMonitor(const CDownloadMonitor&) = delete;
    CDownloadMonitor& operator=(const CDownloadMonitor&) = delete;

    // The listing's side, from any thread: count pictures are listed now.
    void PicturesListed(int count);
    // No picture beyond those listed will come.
    void EndListing();

    // Downloads the pictures as they are listed. Returns when the listing has
    // ended and every listed picture is counted, or, after a stop, when the
    // workers that were running have ended; no worker outlives this call.
    // Once per monitor.
    ST_DOWNLOADTOTALS DownloadMonitorFunc(int threads);
    // The same for a list that is complete from the start.
    ST_DOWNLOADTOTALS DownloadMonitorFunc(int total, int threads);

private:
    void WorkerLoop();
    ST_DOWNLOADPROGRESS ProgressLocked() const;

    Worker worker_;
    Progress progress_;
    const std::atomic<bool>& stop_;

    std::mutex mutex_;
    std::condition_variable pictureListed_; // workers wait for the next picture
    std::condition_variable changed_;       // the monitor waits for any count
    int listed_ = 0;
    bool listing_ = true;
    bool halted_ = false; // the monitor saw the stop: no worker takes another picture
    int next_ = 0;
    int finished_ = 0;
    int written_ = 0;
    int skipped_ = 0;
    int alreadyHad_ = 0;
    int firstWritten_ = -1;
    int running_ = 0;
};
