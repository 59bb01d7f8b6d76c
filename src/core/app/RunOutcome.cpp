/*
 * Words the end of a run from counts and failures handed in, and keeps nothing between calls.
 * AlbumFailureOf turns one listing into an entry of the type that AlbumFailuresText prints line by
 * line and RunStatusText merely counts. The wording thus depends on the caller having put those
 * entries into the stats.
 */
#include "app/RunOutcome.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString RunSummaryText(const ST_RUNSTATS& stats) {
    QString text =
        QCoreApplication::translate("RunOutcome", "共%1个相册，列出%2张，已下载%3张，失败%4张")
            .arg(stats.albums)
            .arg(stats.listed)
            .arg(stats.written)
            .arg(stats.failed);
    // A zero count drops its clause: 30 listed, 28 written, none failed or skipped and 2 already
    // there ends in "，已有2张" right after the failures.
    if (stats.skipped > 0)
        text += QCoreApplication::translate("RunOutcome", "，跳过%1张（超出大小限制）")
                    .arg(stats.skipped);
    if (stats.alreadyHad > 0)
        text += QCoreApplication::translate("RunOutcome", "，已有%1张").arg(stats.alreadyHad);
    return text;
}

QString RunStatusText(const ST_RUNSTATS& stats) {
    // Tested first, so a stopped run reads as stopped even when it also counted failures.
    if (stats.stopped)
        return QCoreApplication::translate("RunOutcome", "已终止下载");
    // The combined case must precede the single ones: with 3 failed pictures and 1 failed album
    // the next test matches too and would hide the album.
    if (stats.failed > 0 && !stats.albumFailures.isEmpty())
        return QCoreApplication::translate("RunOutcome",
                                           "下载结束：%1张图片未能下载，%2个相册未能完整获取")
            .arg(stats.failed)
            .arg(stats.albumFailures.size());
    if (stats.failed > 0)
        return QCoreApplication::translate("RunOutcome", "下载结束：%1张图片未能下载")
            .arg(stats.failed);
    if (!stats.albumFailures.isEmpty())
        return QCoreApplication::translate("RunOutcome", "下载结束：%1个相册未能完整获取")
            .arg(stats.albumFailures.size());
    return QCoreApplication::translate("RunOutcome", "下载完毕");
}

QString AlbumFailuresText(const QList<ST_ALBUMFAILURE>& failures) {
    QString text = QCoreApplication::translate("RunOutcome", "以下相册未能完整获取：");
    // Name and reason are filled in by one arg call, so a "%2" inside an album name stays as it
    // is. An empty list gives the heading alone.
    for (const ST_ALBUMFAILURE& failure : failures)
        text += u'\n' + QCoreApplication::translate("RunOutcome", "%1：%2")
                            .arg(failure.albumName, failure.reason);
    return text;
}

std::optional<ST_ALBUMFAILURE> AlbumFailureOf(const QString& albumName,
                                              const ST_ALBUMLISTING& listing) {
    const bool cutShort = listing.outcome == ListingOutcome::CutShort;
    if (!cutShort && listing.outcome != ListingOutcome::Failed)
        return std::nullopt;
    QString reason = listing.reason.trimmed();
    // The login message with its instructions has been shown on its own already.
    if (reason.isEmpty() || reason == InstagramLoginMessage()) {
        // A needed login outranks the outcome, so a listing cut short for want of one gets the
        // login text; cutShort still goes out in the result.
        if (listing.loginNeeded)
            reason = QCoreApplication::translate("RunOutcome", "需要登录后才能获取");
        else
            reason = cutShort ? QCoreApplication::translate("RunOutcome", "图片列表未能全部获取")
                              : QCoreApplication::translate("RunOutcome", "未能获取图片列表");
    }
    return ST_ALBUMFAILURE{albumName, reason, cutShort};
}
