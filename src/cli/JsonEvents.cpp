/*
 * Builds the event objects of a download run and sends them to standard output. Each public method
 * fills an object whose event key tells a reader which line it has, then hands it to Write, the
 * one place that takes the mutex and touches the stream. Keys without a meaningful value, such as
 * an empty reason, are left out and not written empty.
 */
#include "JsonEvents.h"

#include "app/KestrelController.h"

#include <QDir>
#include <QJsonDocument>

#include <cstdio>

namespace {

// The names are part of the output format, so changing one breaks whoever reads the lines. Without
// a default case the compiler can warn about a kind not handled here; such a value would give an
// empty string.
QString KindName(AlbumKind kind) {
    switch (kind) {
    case AlbumKind::Account:
        return QStringLiteral("account");
    case AlbumKind::Post:
        return QStringLiteral("post");
    case AlbumKind::Stories:
        return QStringLiteral("stories");
    case AlbumKind::Highlight:
        return QStringLiteral("highlight");
    case AlbumKind::ReelsTab:
        return QStringLiteral("reels");
    case AlbumKind::Tagged:
        return QStringLiteral("tagged");
    case AlbumKind::Highlights:
        return QStringLiteral("highlights");
    case AlbumKind::Avatar:
        return QStringLiteral("avatar");
    }
    return {};
}

// Failed leaves the switch for the shared return, so a value outside the listed outcomes also
// reads as failed.
QString OutcomeName(PictureOutcome outcome) {
    switch (outcome) {
    case PictureOutcome::Written:
        return QStringLiteral("written");
    case PictureOutcome::AlreadyHad:
        return QStringLiteral("already-had");
    case PictureOutcome::Skipped:
        return QStringLiteral("skipped");
    case PictureOutcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

} // namespace

void CJsonEvents::Write(const QJsonObject& object) {
    // The compact form has no line breaks and those inside strings are escaped, so the one added
    // here is what ends the record.
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    // Taken after the object is turned into text, so workers wait for each other only during
    // output.
    const std::lock_guard lock(mutex_);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    // Output to a pipe is usually buffered in blocks; without the flush a reader would get events
    // late.
    std::fflush(stdout);
}

// QJsonObject sorts its keys, so the line starts with address and album, not with event. Readers
// must go by key, not by position.
void CJsonEvents::AlbumStarted(const ST_PERLISTRECORD& row, const QString& folder) {
    Write({{QStringLiteral("event"), QStringLiteral("album-started")},
           {QStringLiteral("album"), row.albumName},
           {QStringLiteral("address"), row.albumAddress},
           {QStringLiteral("kind"), KindName(row.kind)},
           {QStringLiteral("folder"), QDir::toNativeSeparators(folder)}});
}

void CJsonEvents::Picture(const ST_PICTUREEVENT& event) {
    QJsonObject object{{QStringLiteral("event"), QStringLiteral("picture")},
                       {QStringLiteral("outcome"), OutcomeName(event.outcome)},
                       {QStringLiteral("file"), event.filePath},
                       {QStringLiteral("mediaId"), event.mediaId},
                       {QStringLiteral("postCode"), event.postCode}};
    // A negative size means there is none to report; 0 is a real size and is written.
    if (event.bytes >= 0)
        object.insert(QStringLiteral("bytes"), event.bytes);
    if (!event.reason.isEmpty())
        object.insert(QStringLiteral("reason"), event.reason);
    Write(object);
}

void CJsonEvents::AlbumEnded(const ST_PERLISTRECORD& row, const QString& outcome,
                             const QString& reason) {
    QJsonObject object{{QStringLiteral("event"), QStringLiteral("album-ended")},
                       {QStringLiteral("album"), row.albumName},
                       {QStringLiteral("address"), row.albumAddress},
                       {QStringLiteral("outcome"), outcome}};
    if (!reason.isEmpty())
        object.insert(QStringLiteral("reason"), reason);
    Write(object);
}

// Of the failed albums only the number goes out here, not the list.
void CJsonEvents::Summary(const ST_RUNSTATS& stats, int exitCode) {
    Write({{QStringLiteral("event"), QStringLiteral("summary")},
           {QStringLiteral("albums"), stats.albums},
           {QStringLiteral("listed"), stats.listed},
           {QStringLiteral("written"), stats.written},
           {QStringLiteral("alreadyHad"), stats.alreadyHad},
           {QStringLiteral("skipped"), stats.skipped},
           {QStringLiteral("failed"), stats.failed},
           {QStringLiteral("albumsFailed"), static_cast<int>(stats.albumFailures.size())},
           {QStringLiteral("stopped"), stats.stopped},
           {QStringLiteral("folder"), QDir::toNativeSeparators(stats.folder)},
           {QStringLiteral("exitCode"), exitCode}});
}
