/*
 * Shows a run's progress as text on standard error and forwards album and picture events to the
 * JSON writer if there is one. On a terminal, progress redraws one line in place; elsewhere it
 * becomes separate lines at a limited rate. Public methods that write text take the mutex, while
 * EndBar, WriteLine and ShowCounts rely on their caller holding it.
 */
#include "TerminalView.h"

#include "JsonEvents.h"

#include "download/DownloadMonitor.h"
#include "download/Naming.h"

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

// Using standard error keeps these texts out of the JSON lines on standard output.
void Write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

// The test is made once, on the stream that is written to, so redirecting only standard output
// keeps the bar.
CTerminalView::CTerminalView(bool quiet, CJsonEvents* json)
    : quiet_(quiet), terminal_(isatty(fileno(stderr)) != 0), json_(json) {}

// The bar is drawn without a line break, so other text would land on the same line unless this ran
// first. The flag makes a repeated call harmless.
void CTerminalView::EndBar() {
    if (barShown_) {
        Write(QStringLiteral("\n"));
        barShown_ = false;
    }
}

void CTerminalView::WriteLine(const QString& text) {
    EndBar();
    Write(text + QLatin1Char('\n'));
}

void CTerminalView::PrintLine(const QString& text) {
    std::lock_guard lock(mutex_);
    WriteLine(text);
}

void CTerminalView::SetStatusText(const QString& text) {
    if (quiet_)
        return;
    std::lock_guard lock(mutex_);
    WriteLine(text);
}

void CTerminalView::SetProgressText(const QString& text) {
    if (quiet_ || text.isEmpty())
        return;
    std::lock_guard lock(mutex_);
    // Stops a late text from a worker from drawing a new bar after EndDownloadUI.
    if (runEnded_)
        return;
    if (const std::optional<ST_DOWNLOADPROGRESS> progress = ParseDownloadProgressText(text)) {
        ShowCounts(text, *progress);
        return;
    }
    if (terminal_) {
        // Returns to the line's start and erases it, so a shorter text leaves no rest of a longer
        // one.
        Write(QStringLiteral("\r\x1b[K") + text);
        barShown_ = true;
    } else if (!IsListingProgressText(text)) {
        // Listing progress changes with every picture: on a pipe only the
        // other texts are worth a line each.
        WriteLine(text);
    }
}

void CTerminalView::ShowCounts(const QString& text, const ST_DOWNLOADPROGRESS& progress) {
    const int done = progress.written;
    const int total = progress.listed;
    const int failed = progress.failed;
    const int skipped = progress.skipped;
    const bool listing = progress.listing;
    if (!terminal_) {
        if (done == lineDone_ && failed == lineFailed_ && skipped == lineSkipped_ &&
            listing == lineListing_)
            return; // only the listed total grew
        // A fast run would print a line per picture: the run's summary
        // tells the end in any case.
        const auto now = std::chrono::steady_clock::now();
        // Counts inside the second are dropped without being remembered: after a line for 10, 14
        // at 0.4 s is skipped and 17 at 1.1 s is printed. A lineDone_ of -1 lets a run's first
        // line through at once.
        if (lineDone_ >= 0 && now - lineAt_ < std::chrono::seconds(1))
            return;
        lineAt_ = now;
        lineDone_ = done;
        lineFailed_ = failed;
        lineSkipped_ = skipped;
        lineListing_ = listing;
        WriteLine(text);
        return;
    }
    // The bar fills by what has ended of what is listed so far.
    constexpr int width = 30;
    // Capped at total so that neither part of the bar gets a negative or oversized length.
    const int ended = std::min(done + failed + skipped, total);
    // With 40 written, 5 failed and 5 skipped of 200, 50 * 30 / 200 gives 7 filled cells. An empty
    // list shows a full bar and avoids dividing by zero.
    const int filled = total > 0 ? ended * width / total : width;
    QString line = QStringLiteral("\r\x1b[K[%1%2] %3/%4")
                       .arg(QString(filled, QLatin1Char('#')))
                       .arg(QString(width - filled, QLatin1Char('.')))
                       .arg(done)
                       .arg(total) +
                   DownloadProgressDetails(progress);
    Write(line);
    barShown_ = true;
}

void CTerminalView::BeginDownloadUI() {
    std::lock_guard lock(mutex_);
    runEnded_ = false;
    // No real count is -1, so the new run's first counts differ from these.
    lineDone_ = lineFailed_ = lineSkipped_ = -1;
}

void CTerminalView::EndDownloadUI() {
    std::lock_guard lock(mutex_);
    EndBar();
    runEnded_ = true;
}

void CTerminalView::AlbumAdded(int albumIndex, const ST_PERLISTRECORD& row) {
    if (quiet_)
        return;
    std::lock_guard lock(mutex_);
    // Both texts go into one arg call, so a %3 inside an album name is not taken for the address's
    // place.
    WriteLine(tr("相册 %1: %2 (%3)").arg(albumIndex + 1).arg(row.albumName, row.albumAddress));
}

void CTerminalView::ShowMessage(const QString& text) {
    std::lock_guard lock(mutex_);
    WriteLine(text);
}

void CTerminalView::AlbumDownloadStarted(const ST_PERLISTRECORD& row, const QString& folder) {
    // Not subject to quiet_: the JSON events go out even when the texts are off.
    if (json_)
        json_->AlbumStarted(row, folder);
}

void CTerminalView::PictureEnded(const ST_PICTUREEVENT& event) {
    if (json_)
        json_->Picture(event);
}

void CTerminalView::AlbumDownloadFinished(const ST_PERLISTRECORD& row, const QString& outcome,
                                          const QString& reason) {
    if (json_)
        json_->AlbumEnded(row, outcome, reason);
}
