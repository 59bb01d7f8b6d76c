// The texts that tell the user how a download run ended: the summary of the
// counts and the one message naming every album that was not fully listed.
#pragma once

#include "app/InstagramListing.h"
#include "app/KestrelController.h"

#include <QList>
#include <QString>

#include <optional>

// "共%1个相册，列出%2张，已下载%3张，失败%4张", then "，跳过%5张（超出大小限制）"
// when the size limits left pictures out, and "，已有%6张" when the folders held
// pictures from earlier runs.
QString RunSummaryText(const ST_RUNSTATS& stats);
// Status line 1 after a run: "已终止下载", "下载结束：%1张图片未能下载" (and
// the albums not fully listed), "下载结束：%1个相册未能完整获取" or "下载完毕",
// so that a run that fell short never reads as done.
QString RunStatusText(const ST_RUNSTATS& stats);

// "以下相册未能完整获取：" and one line "<album>：<reason>" per album.
QString AlbumFailuresText(const QList<ST_ALBUMFAILURE>& failures);

// The failure to report for an album's listing; none when it was complete or stopped.
std::optional<ST_ALBUMFAILURE> AlbumFailureOf(const QString& albumName,
                                              const ST_ALBUMLISTING& listing);
