#include "app/RunOutcome.h"

using namespace Qt::StringLiterals;

QString RunSummaryText(const ST_RUNSTATS& stats) {
    QString text = u"共%1个相册，列出%2张，已下载%3张，失败%4张"_s.arg(stats.albums)
                       .arg(stats.listed)
                       .arg(stats.written)
                       .arg(stats.failed);
    if (stats.skipped > 0)
        text += u"，跳过%1张（超出大小限制）"_s.arg(stats.skipped);
    return text;
}

QString RunStatusText(const ST_RUNSTATS& stats) {
    if (stats.stopped)
        return u"已终止下载"_s;
    if (!stats.albumFailures.isEmpty())
        return u"下载结束：%1个相册未能完整获取"_s.arg(stats.albumFailures.size());
    return u"下载完毕"_s;
}

QString AlbumFailuresText(const QList<ST_ALBUMFAILURE>& failures) {
    QString text = u"以下相册未能完整获取："_s;
    for (const ST_ALBUMFAILURE& failure : failures)
        text += u'\n' + failure.albumName + u'：' + failure.reason;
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
        if (listing.loginNeeded)
            reason = u"需要登录后才能获取"_s;
        else
            reason = cutShort ? u"图片列表未能全部获取"_s : u"未能获取图片列表"_s;
    }
    return ST_ALBUMFAILURE{albumName, reason, cutShort};
}
