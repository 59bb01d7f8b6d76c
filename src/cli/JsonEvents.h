// The machine-readable run of --json: one compact JSON object a line on
// standard output, each line written whole and flushed, from any thread.
#pragma once

#include "app/KestrelView.h"

#include <QJsonObject>

#include <mutex>

struct ST_RUNSTATS;

class CJsonEvents {
public:
    void AlbumStarted(const ST_PERLISTRECORD& row, const QString& folder);
    void Picture(const ST_PICTUREEVENT& event);
    void AlbumEnded(const ST_PERLISTRECORD& row, const QString& outcome, const QString& reason);
    void Summary(const ST_RUNSTATS& stats, int exitCode);

private:
    void Write(const QJsonObject& object);

    std::mutex mutex_; // lines from several workers never interleave
};
