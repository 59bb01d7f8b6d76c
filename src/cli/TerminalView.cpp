#include "TerminalView.h"

#include <QRegularExpression>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

void Write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

CTerminalView::CTerminalView(bool quiet) : quiet_(quiet), terminal_(isatty(fileno(stderr)) != 0) {}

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
    static const QRegularExpression counts(QStringLiteral("^已下载(\\d+)/(\\d+)"));
    const QRegularExpressionMatch match = counts.match(text);
    if (!terminal_ || !match.hasMatch()) {
        // Listing progress changes with every picture: on a pipe only the
        // download counts are worth a line each.
        if (terminal_) {
            Write(QStringLiteral("\r\x1b[K") + text);
            barShown_ = true;
        } else if (!text.startsWith(QStringLiteral("已获取到"))) {
            WriteLine(text);
        }
        return;
    }
    const int done = match.captured(1).toInt();
    const int total = match.captured(2).toInt();
    constexpr int width = 30;
    const int filled = total > 0 ? done * width / total : width;
    const QString bar =
        QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('.'));
    Write(QStringLiteral("\r\x1b[K[%1] %2/%3").arg(bar).arg(done).arg(total));
    barShown_ = true;
}

void CTerminalView::EndDownloadUI() {
    std::lock_guard lock(mutex_);
    EndBar();
}

void CTerminalView::AlbumAdded(int albumIndex, const ST_PERLISTRECORD& row) {
    if (quiet_)
        return;
    std::lock_guard lock(mutex_);
    WriteLine(QStringLiteral("相册 %1: %2 (%3)")
                  .arg(albumIndex + 1)
                  .arg(row.albumName, row.albumAddress));
}

void CTerminalView::ShowMessage(const QString& text) {
    std::lock_guard lock(mutex_);
    WriteLine(text);
}
