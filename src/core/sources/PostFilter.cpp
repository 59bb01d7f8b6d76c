/*
 * Judges a listing's pictures one by one against a time window and a post count, and turns text
 * into seconds for such a window. Pictures must arrive in listing order, because a verdict is
 * reused only for the post judged just before. Once a post gets End, every later call returns End.
 */
#include "sources/PostFilter.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

PostVerdict CPostFilter::Judge(const ST_PICTUREFACTS& facts) {
    if (ended_)
        return PostVerdict::End;
    // A carousel's later pictures follow the verdict on its first.
    if (!facts.postId.isEmpty() && facts.postId == lastPost)
        return lastVerdict;
    lastPost = facts.postId;
    lastVerdict = JudgePost(facts);
    if (lastVerdict == PostVerdict::Take)
        ++postsTaken;
    ended_ = lastVerdict == PostVerdict::End;
    return lastVerdict;
}

PostVerdict CPostFilter::JudgePost(const ST_PICTUREFACTS& facts) const {
    if (facts.takenAt > 0) {
        if (filter_.until && facts.takenAt > *filter_.until)
            return PostVerdict::Skip;
        // A pinned post stands on top whatever its age: the newer ones follow.
        if (filter_.since && facts.takenAt < *filter_.since)
            return facts.pinned || order_ == PostOrder::AnyOrder ? PostVerdict::Skip
                                                                 : PostVerdict::End;
    }
    // With maxPosts 2, the third post inside the window ends the listing; the second post's
    // remaining pictures never reach this test.
    if (filter_.maxPosts > 0 && postsTaken >= filter_.maxPosts)
        return PostVerdict::End;
    return PostVerdict::Take;
}

std::optional<qint64> ParsePostTime(const QString& text, bool endOfDay) {
    const QString trimmed = text.trimmed();
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (day.match(trimmed).hasMatch()) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        // 1970-01-02 starts at 86400 and, as an inclusive end, gives 172799.
        const qint64 start = QDateTime(date, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
        return endOfDay ? start + 24 * 3600 - 1 : start;
    }
    // A time needs its date part in full: "2026" alone is no time.
    if (!trimmed.contains(QLatin1Char('T')))
        return std::nullopt;
    QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // Text without an offset parses as local time. Changing the zone keeps the clock reading,
    // where a conversion would shift it.
    if (time.timeSpec() == Qt::LocalTime)
        time.setTimeZone(QTimeZone::utc());
    return time.toSecsSinceEpoch();
}
