// The worker pool of one album: how many downloads run at once, in which order
// pictures start, what the progress line shows and how a stop ends the pool.
#include "download/DownloadMonitor.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Workers that each wait at a gate until the test lets their picture end, so
// the test decides when a slot becomes free and sees which picture takes it.
class CGatedWorkers {
public:
    bool Work(int index) {
        std::unique_lock lock(mutex_);
        started_.push_back(index);
        changed_.notify_all();
        changed_.wait(lock, [&] { return std::count(released_.begin(), released_.end(), index); });
        ended_.push_back(index);
        return true;
    }
    void Release(int index) {
        std::lock_guard lock(mutex_);
        released_.push_back(index);
        changed_.notify_all();
    }
    void ReleaseAll(int total) {
        for (int index = 0; index < total; ++index)
            Release(index);
    }
    // Waits until count workers have started; false after a second.
    bool WaitForStarts(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 1s, [&] { return started_.size() >= count; });
    }
    std::vector<int> Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }
    std::vector<int> Ended() {
        std::lock_guard lock(mutex_);
        return ended_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> started_;
    std::vector<int> ended_;
    std::vector<int> released_;
};

// Lets every gated worker end when a test leaves early, so that the monitor
// it waits for can return.
class CReleaseOnExit {
public:
    CReleaseOnExit(CGatedWorkers& workers, int total) : workers_(workers), total_(total) {}
    ~CReleaseOnExit() { workers_.ReleaseAll(total_); }
    CReleaseOnExit(const CReleaseOnExit&) = delete;
    CReleaseOnExit& operator=(const CReleaseOnExit&) = delete;

private:
    CGatedWorkers& workers_;
    int total_;
};

// Collects the progress lines, which come from the monitor's thread.
class CProgressLog {
public:
    void Add(const QString& text) {
        std::lock_guard lock(mutex_);
        lines_.append(text);
        changed_.notify_all();
    }
    bool WaitFor(const QString& text) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 1s, [&] { return lines_.contains(text); });
    }
    QStringList Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    QStringList lines_;
};

QString Progress(int finished, int total) {
    return QStringLiteral("已下载%1/%2......").arg(finished).arg(total);
}

// Progress lines only when the count moved: strictly growing counts of total.
void ExpectGrowingProgress(const QStringList& lines, int total) {
    static const QRegularExpression format(
        QStringLiteral("^已下载(\\d+)/(\\d+)\\.\\.\\.\\.\\.\\.$"));
    int previous = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = format.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(2).toInt(), total);
        EXPECT_GT(match.captured(1).toInt(), previous) << line.toStdString();
        previous = match.captured(1).toInt();
    }
    EXPECT_EQ(lines.value(lines.size() - 1), Progress(total, total));
}

TEST(DownloadMonitor, EachEndStartsTheNextPictureInOrder) {
    CGatedWorkers workers;
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    const CDownloadMonitor monitor([&](int index) { return workers.Work(index); },
                                   [&](const QString& text) { progress.Add(text); }, stop);
    auto run = std::async(std::launch::async, [&] { return monitor.DownloadMonitorFunc(10, 3); });
    const CReleaseOnExit releaseOnExit(workers, 10);

    ASSERT_TRUE(workers.WaitForStarts(3));
    std::vector<int> first = workers.Started();
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2}));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(workers.Started().size(), 3u) << "a fourth download started before a slot was free";

    // With one slot free at a time, the picture that takes it is fully determined.
    for (int done = 0; done < 10; ++done) {
        workers.Release(done);
        ASSERT_TRUE(progress.WaitFor(Progress(done + 1, 10)));
        if (done + 3 < 10) {
            ASSERT_TRUE(workers.WaitForStarts(static_cast<std::size_t>(done) + 4));
            EXPECT_EQ(workers.Started().back(), done + 3);
        }
    }
    const ST_DOWNLOADTOTALS totals = run.get();

    EXPECT_EQ(workers.Started().size(), 10u);
    EXPECT_EQ(totals.total, 10);
    EXPECT_EQ(totals.finished, 10);
    EXPECT_EQ(totals.written, 10);
    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected.append(Progress(n, 10));
    EXPECT_EQ(progress.Lines(), expected);
}

TEST(DownloadMonitor, FreeRunningPoolStaysWithinItsThreadsAndCountsEveryPicture) {
    constexpr int total = 40;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::mutex mutex;
    std::vector<int> calls(total, 0);
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    const CDownloadMonitor monitor(
        [&](int index) {
            const int now = ++running;
            int seen = peak.load();
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(2ms);
            {
                std::lock_guard lock(mutex);
                ++calls.at(static_cast<std::size_t>(index));
            }
            --running;
            if (index == 7)
                throw std::runtime_error("a picture that cannot be fetched");
            return index % 2 == 0;
        },
        [&](const QString& text) { progress.Add(text); }, stop);

    const ST_DOWNLOADTOTALS totals = monitor.DownloadMonitorFunc(total, 3);

    EXPECT_LE(peak.load(), 3);
    EXPECT_EQ(calls, std::vector<int>(total, 1));
    EXPECT_EQ(totals.finished, total); // the failed one counts too
    EXPECT_EQ(totals.written, total / 2);
    ExpectGrowingProgress(progress.Lines(), total);
}

TEST(DownloadMonitor, MoreThreadsThanPicturesStartsOneWorkerPerPicture) {
    std::atomic<int> calls{0};
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    const CDownloadMonitor monitor(
        [&](int index) {
            EXPECT_EQ(index, 0);
            ++calls;
            return true;
        },
        [&](const QString& text) { progress.Add(text); }, stop);

    const ST_DOWNLOADTOTALS totals = monitor.DownloadMonitorFunc(1, 5);

    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(totals.finished, 1);
    EXPECT_EQ(progress.Lines(), QStringList{Progress(1, 1)});
}

TEST(DownloadMonitor, NoThreadsOrNoPicturesDownloadNothing) {
    for (const auto& [total, threads] : {std::pair{10, 0}, std::pair{0, 5}}) {
        std::atomic<int> calls{0};
        CProgressLog progress;
        const std::atomic<bool> stop{false};
        const CDownloadMonitor monitor(
            [&](int) {
                ++calls;
                return true;
            },
            [&](const QString& text) { progress.Add(text); }, stop);

        const ST_DOWNLOADTOTALS totals = monitor.DownloadMonitorFunc(total, threads);

        EXPECT_EQ(calls.load(), 0);
        EXPECT_EQ(totals.total, total);
        EXPECT_EQ(totals.finished, 0);
        EXPECT_TRUE(progress.Lines().isEmpty());
    }
}

TEST(DownloadMonitor, StopStartsNothingNewAndWaitsForTheRunningDownloads) {
    CGatedWorkers workers;
    CProgressLog progress;
    std::atomic<bool> stop{false};
    const CDownloadMonitor monitor([&](int index) { return workers.Work(index); },
                                   [&](const QString& text) { progress.Add(text); }, stop);
    auto run = std::async(std::launch::async, [&] { return monitor.DownloadMonitorFunc(10, 3); });
    const CReleaseOnExit releaseOnExit(workers, 10);
    ASSERT_TRUE(workers.WaitForStarts(3));

    stop = true;
    // The monitor notices the stop by itself; it must still wait for its workers.
    EXPECT_EQ(run.wait_for(300ms), std::future_status::timeout);
    workers.ReleaseAll(10);
    const ST_DOWNLOADTOTALS totals = run.get();

    EXPECT_EQ(workers.Started().size(), 3u);
    EXPECT_EQ(workers.Ended().size(), 3u); // none was still running when it returned
    EXPECT_EQ(totals.finished, 3);
}

} // namespace
