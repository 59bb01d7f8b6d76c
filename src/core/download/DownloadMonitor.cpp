/*
 * Runs a pool of worker threads over a picture list that may still be growing, and turns the
 * shared counters into a progress line that can also be parsed back. The listing side raises the
 * listed count and finally closes the listing; each worker claims the next index, runs the
 * callback and books its outcome; the monitoring thread starts workers, shows changed counts and
 * returns the totals. The counters are guarded by one mutex, with one condition variable waking
 * workers and another waking the monitoring thread.
 */
#include "download/DownloadMonitor.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP lines below, or the lookup finds no
// translation.
constexpr char kContext[] = "DownloadMonitor";
const char* const kWrittenOfListed = QT_TRANSLATE_NOOP("DownloadMonitor", "已下载%1/%2");
const char* const kFailed = QT_TRANSLATE_NOOP("DownloadMonitor", "，失败%1");
const char* const kSkipped = QT_TRANSLATE_NOOP("DownloadMonitor", "，跳过%1");
const char* const kAlreadyHad = QT_TRANSLATE_NOOP("DownloadMonitor", "，已有%1");
const char* const kListing = QT_TRANSLATE_NOOP("DownloadMonitor", "（列表获取中）");

QString Translated(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// The translated piece as a pattern whose placeholders capture a number.
QString CountPattern(const char* piece) {
    // Escaping comes first so that punctuation in a translation matches literally. It also puts a
    // backslash before each percent sign, which is why the placeholders are searched for in that
    // form.
    QString pattern = QRegularExpression::escape(Translated(piece));
    for (const QString& placeholder : {u"\\%1"_s, u"\\%2"_s})
        pattern.replace(placeholder, u"(\\d+)"_s);
    return pattern;
}

} // namespace

// Zero counts are left out. The order of the pieces must stay that of the optional groups in
// ParseDownloadProgressText.
QString DownloadProgressDetails(const ST_DOWNLOADPROGRESS& progress) {
    QString text;
    if (progress.failed > 0)
        text += Translated(kFailed).arg(progress.failed);
    if (progress.skipped > 0)
        text += Translated(kSkipped).arg(progress.skipped);
    if (progress.alreadyHad > 0)
        text += Translated(kAlreadyHad).arg(progress.alreadyHad);
    if (progress.listing)
        text += Translated(kListing);
    return text;
}

QString DownloadProgressText(const ST_DOWNLOADPROGRESS& progress) {
    return Translated(kWrittenOfListed).arg(progress.written).arg(progress.listed) +
           DownloadProgressDetails(progress) + u"......"_s;
}

std::optional<ST_DOWNLOADPROGRESS> ParseDownloadProgressText(const QString& text) {
    // Built anew each time: the language is installed after start-up.
    const QRegularExpression counts(u"^%1(?:%2)?(?:%3)?(?:%4)?(%5)?"_s.arg(
        CountPattern(kWrittenOfListed), CountPattern(kFailed), CountPattern(kSkipped),
        CountPattern(kAlreadyHad), QRegularExpression::escape(Translated(kListing))));
    // For "已下载3/12，跳过2......" groups 1, 2 and 4 hold 3, 12 and 2; a group that took no part yields
    // an empty text, which toInt turns into 0.
    const QRegularExpressionMatch match = counts.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    ST_DOWNLOADPROGRESS progress;
    progress.written = match.captured(1).toInt();
    progress.listed = match.captured(2).toInt();
    progress.failed = match.captured(3).toInt();
    progress.skipped = match.captured(4).toInt();
    progress.alreadyHad = match.captured(5).toInt();
    progress.listing = match.hasCaptured(6);
    return progress;
}

// The stop flag is kept by reference, so it must outlive the monitor.
CDownloadMonitor::CDownloadMonitor(Worker worker, Progress progress,
                                   const std::atomic<bool>& stopFlag)
    : worker_(std::move(worker)), progress_(std::move(progress)), stop_(stopFlag) {}

CDownloadMonitor::CDownloadMonitor(WrittenWorker worker, Progress progress,
                                   const std::atomic<bool>& stopFlag)
    : CDownloadMonitor(Worker([worker = std::move(worker)](int index) {
                           return worker(index) ? PictureOutcome::Written : PictureOutcome::Failed;
                       }),
                       std::move(progress), stopFlag) {}

void CDownloadMonitor::PicturesListed(int count) {
    int added = 0;
    {
        const std::lock_guard lock(mutex_);
        // count is the running total, not an increment: 12 after 10 adds 2. A repeated or lower
        // total is ignored, so listed_ never falls.
        added = count - listed_;
        if (added <= 0)
            return;
        listed_ = count;
    }
    // The listing adds one picture at a time: one waiting worker is enough.
    if (added == 1)
        pictureListed_.notify_one();
    else
        pictureListed_.notify_all();
    changed_.notify_one();
}

void CDownloadMonitor::EndListing() {
    {
        const std::lock_guard lock(mutex_);
        listing_ = false;
    }
    // Every idle worker has to wake to see that nothing more will come; the monitor is woken too,
    // as the run may already be complete.
    pictureListed_.notify_all();
    changed_.notify_one();
}

ST_DOWNLOADPROGRESS CDownloadMonitor::ProgressLocked() const {
    // The caller holds mutex_. Failures are derived, not counted: 10 finished with 6 written, 1
    // skipped and 2 already had leaves 1 failed.
    return ST_DOWNLOADPROGRESS{written_, finished_ - written_ - skipped_ - alreadyHad_,
                               listed_,  listing_,
                               skipped_, alreadyHad_};
}

void CDownloadMonitor::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        pictureListed_.wait(lock, [this] { return halted_ || next_ < listed_ || !listing_; });
        // The end of the listing alone does not end a worker: it leaves once no listed picture is
        // unclaimed, or at a stop.
        if (halted_ || stop_.load() || next_ >= listed_)
            return;
        // Claiming under the lock gives each index to exactly one worker, in rising order; the
        // download itself then runs unlocked, so the others can go on.
        const int index = next_++;
        lock.unlock();
        PictureOutcome outcome = PictureOutcome::Failed;
        try {
            outcome = worker_(index);
        } catch (...) {
            // a picture that cannot be fetched still counts as finished
        }
        lock.lock();
        ++finished_;
        if (outcome == PictureOutcome::Skipped)
            ++skipped_;
        if (outcome == PictureOutcome::AlreadyHad)
            ++alreadyHad_;
        if (outcome == PictureOutcome::Written) {
            ++written_;
            // Downloads may end out of order: if picture 4 is written before picture 2, the value
            // goes from 4 to 2.
            if (firstWritten_ < 0 || index < firstWritten_)
                firstWritten_ = index;
        }
        changed_.notify_one();
    }
}

ST_DOWNLOADTOTALS CDownloadMonitor::DownloadMonitorFunc(int total, int threads) {
    PicturesListed(total);
    EndListing();
    return DownloadMonitorFunc(threads);
}

ST_DOWNLOADTOTALS CDownloadMonitor::DownloadMonitorFunc(int threads) {
    std::vector<std::thread> pool;
    bool poolFailed = false;
    ST_DOWNLOADPROGRESS shown; // nothing is shown before the first picture is listed

    std::unique_lock lock(mutex_);
    const auto workersWanted = [&] {
        // With threads 5 and 2 pictures listed, two workers run until a third picture appears.
        // After a failed thread creation no more are tried.
        return std::min(threads, listed_) > static_cast<int>(pool.size()) && !poolFailed;
    };
    const auto showWanted = [&] {
        const ST_DOWNLOADPROGRESS now = ProgressLocked();
        return now.listed > 0 && now != shown;
    };
    const auto done = [&] { return !listing_ && finished_ >= listed_; };

    while (threads > 0) {
        // One worker per listed picture, up to threads.
        while (workersWanted()) {
            try {
                pool.emplace_back([this] { WorkerLoop(); });
            } catch (const std::system_error&) {
                poolFailed = true;
            }
        }
        if (stop_.load())
            break;
        // Checked before done(), so the final counts are shown before the loop ends.
        if (showWanted()) {
            shown = ProgressLocked();
            // The callback runs unlocked, so slow display code does not hold up workers or the
            // listing.
            lock.unlock();
            progress_(DownloadProgressText(shown));
            lock.lock();
            continue; // counts may have moved meanwhile
        }
        if (done())
            break;
        // If some threads did start, the smaller pool carries on.
        if (poolFailed && pool.empty()) {
            finished_ = listed_; // nobody can fetch them: they end unwritten
            break;
        }
        // The stop flag is set from outside without notifying: poll it.
        changed_.wait_for(lock, std::chrono::milliseconds(100), [&] {
            return stop_.load() || workersWanted() || showWanted() || done();
        });
    }
    // Set on every way out, so that workers asleep on a listing still running wake and leave;
    // otherwise join would wait for them.
    halted_ = true;
    lock.unlock();
    pictureListed_.notify_all();
    for (std::thread& worker : pool)
        worker.join();

    // Read only after the joins, so pictures that were still in progress at a stop are in the
    // totals.
    lock.lock();
    ST_DOWNLOADTOTALS totals;
    totals.total = listed_;
    totals.finished = finished_;
    totals.written = written_;
    totals.skipped = skipped_;
    totals.alreadyHad = alreadyHad_;
    totals.firstWritten = firstWritten_;
    return totals;
}
