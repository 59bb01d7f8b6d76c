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
    // Workers that take their pictures at the same moment report in any order.
    std::vector<int> StartedInAnyOrder() {
        std::vector<int> started = Started();
        std::sort(started.begin(), started.end());
        return started;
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

QString Progress(int written, int total) {
    return QStringLiteral("已下载%1/%2......").arg(written).arg(total);
}

// Progress lines only when a count moved: written and failed never go back,
// and together they grow with every line after the first (0 of total).
void ExpectGrowingProgress(const QStringList& lines, int total, int written, int failed) {
    static const QRegularExpression format(
        QStringLiteral("^已下载(\\d+)/(\\d+)(?:，失败(\\d+))?\\.\\.\\.\\.\\.\\.$"));
    int previous = -1;
    int previousWritten = 0;
    int previousFailed = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = format.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(2).toInt(), total);
        const int lineWritten = match.captured(1).toInt();
        const int lineFailed = match.captured(3).toInt();
        EXPECT_GE(lineWritten, previousWritten) << line.toStdString();
        EXPECT_GE(lineFailed, previousFailed) << line.toStdString();
        EXPECT_GT(lineWritten + lineFailed, previous) << line.toStdString();
        previous = lineWritten + lineFailed;
        previousWritten = lineWritten;
        previousFailed = lineFailed;
    }
    EXPECT_EQ(lines.value(0), Progress(0, total));
    EXPECT_EQ(lines.value(lines.size() - 1),
              QStringLiteral("已下载%1/%2，失败%3......").arg(written).arg(total).arg(failed));
}

TEST(DownloadMonitor, EachEndStartsTheNextPictureInOrder) {
    CGatedWorkers workers;
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    CDownloadMonitor monitor([&](int index) { return workers.Work(index); },
                             [&](const QString& text) { progress.Add(text); }, stop);
    auto run = std::async(std::launch::async, [&] { return monitor.DownloadMonitorFunc(10, 3); });
    const CReleaseOnExit releaseOnExit(workers, 10);

    ASSERT_TRUE(workers.WaitForStarts(3));
    EXPECT_EQ(workers.StartedInAnyOrder(), (std::vector<int>{0, 1, 2}));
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
    for (int n = 0; n <= 10; ++n)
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
    CDownloadMonitor monitor(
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
    EXPECT_EQ(totals.firstWritten, 0);
    ExpectGrowingProgress(progress.Lines(), total, total / 2, total / 2);
}

TEST(DownloadMonitor, MoreThreadsThanPicturesStartsOneWorkerPerPicture) {
    std::atomic<int> calls{0};
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    CDownloadMonitor monitor(
        [&](int index) {
            EXPECT_EQ(index, 0);
            ++calls;
            return true;
        },
        [&](const QString& text) { progress.Add(text); }, stop);

    const ST_DOWNLOADTOTALS totals = monitor.DownloadMonitorFunc(1, 5);

    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(totals.finished, 1);
    EXPECT_EQ(progress.Lines(), (QStringList{Progress(0, 1), Progress(1, 1)}));
}

TEST(DownloadMonitor, NoThreadsOrNoPicturesDownloadNothing) {
    for (const auto& [total, threads] : {std::pair{10, 0}, std::pair{0, 5}}) {
        std::atomic<int> calls{0};
        CProgressLog progress;
        const std::atomic<bool> stop{false};
        CDownloadMonitor monitor(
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
    CDownloadMonitor monitor([&](int index) { return workers.Work(index); },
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

TEST(DownloadMonitor, WorkersFollowAListingThatIsStillRunning) {
    CGatedWorkers workers;
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    CDownloadMonitor monitor([&](int index) { return workers.Work(index); },
                             [&](const QString& text) { progress.Add(text); }, stop);
    auto run = std::async(std::launch::async, [&] { return monitor.DownloadMonitorFunc(2); });
    const CReleaseOnExit releaseOnExit(workers, 5);

    // The first picture is fetched while the listing goes on.
    monitor.PicturesListed(1);
    ASSERT_TRUE(workers.WaitForStarts(1));
    ASSERT_TRUE(progress.WaitFor(QStringLiteral("已下载0/1（列表获取中）......")));
    workers.Release(0);
    ASSERT_TRUE(progress.WaitFor(QStringLiteral("已下载1/1（列表获取中）......")));
    EXPECT_EQ(run.wait_for(100ms), std::future_status::timeout) << "ended before the listing";

    // Caught up, the workers wait; three more arrive, the next two in listing
    // order start at once.
    monitor.PicturesListed(4);
    ASSERT_TRUE(workers.WaitForStarts(3));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(workers.StartedInAnyOrder(), (std::vector<int>{0, 1, 2})) << "more than two at once";
    workers.Release(1);
    ASSERT_TRUE(workers.WaitForStarts(4));
    EXPECT_EQ(workers.Started().back(), 3);

    monitor.EndListing();
    ASSERT_TRUE(progress.WaitFor(QStringLiteral("已下载2/4......")));
    workers.ReleaseAll(4);
    const ST_DOWNLOADTOTALS totals = run.get();

    EXPECT_EQ(totals.total, 4);
    EXPECT_EQ(totals.finished, 4);
    EXPECT_EQ(totals.written, 4);
    EXPECT_EQ(progress.Lines().constLast(), Progress(4, 4));
}

TEST(DownloadMonitor, ListingThatEndsWithNothingShowsNothing) {
    CProgressLog progress;
    const std::atomic<bool> stop{false};
    CDownloadMonitor monitor([](int) { return true; },
                             [&](const QString& text) { progress.Add(text); }, stop);
    auto run = std::async(std::launch::async, [&] { return monitor.DownloadMonitorFunc(3); });
    std::this_thread::sleep_for(20ms);
    monitor.EndListing();

    EXPECT_EQ(run.get().finished, 0);
    EXPECT_TRUE(progress.Lines().isEmpty());
}

TEST(DownloadMonitor, StopWhileWorkersWaitForTheListingEndsThePool) {
    CGatedWorkers workers;
    CProgressLog progress;
    std::atomic<bool> stop{false};
    CDownloadMonitor monitor([&](int index) { return workers.Work(index); },
                             [&](const QString& text) { progress.Add(text); }, stop);
    auto run = std::async(std::launch::async, [&] { return monitor.DownloadMonitorFunc(3); });
    const CReleaseOnExit releaseOnExit(workers, 2);
    monitor.PicturesListed(2);
    ASSERT_TRUE(workers.WaitForStarts(2));
    workers.Release(0);

    stop = true; // the listing never ends by itself
    EXPECT_EQ(run.wait_for(300ms), std::future_status::timeout) << "picture 1 is still running";
    workers.Release(1);
    ASSERT_EQ(run.wait_for(5s), std::future_status::ready);
    const ST_DOWNLOADTOTALS totals = run.get();
    EXPECT_EQ(totals.finished, 2);
    monitor.PicturesListed(3); // the listing may still add one: nobody takes it
    EXPECT_EQ(workers.Started().size(), 2u);
}

TEST(DownloadMonitor, ProgressTextShowsFailuresAndARunningListing) {
    const struct {
        ST_DOWNLOADPROGRESS progress;
        const char16_t* text;
    } cases[] = {
        {{3, 0, 12, false}, u"已下载3/12......"},
        {{3, 1, 12, false}, u"已下载3/12，失败1......"},
        {{3, 0, 12, true}, u"已下载3/12（列表获取中）......"},
        {{0, 2, 5, true}, u"已下载0/5，失败2（列表获取中）......"},
        {{1, 1, 5, true, 2}, u"已下载1/5，失败1，跳过2（列表获取中）......"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadProgressText(c.progress), QString::fromUtf16(c.text));
}

} // namespace
