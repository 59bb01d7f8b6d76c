// Query ids read from the site's scripts, kept between runs in a small file
// of the start-up folder with the day each was found: the next run starts
// with them instead of a release's built-in ids, which go stale within weeks.
// One line per operation, "operation<TAB>id<TAB>yyyy-MM-dd", under a first
// line that marks the file as ours. A file that is not ours, or cannot be
// read, is never replaced.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

class CQueryIdCache {
public:
    struct ST_ENTRY {
        QString id;
        QDate found;
    };

    // Reads the file when it exists; an empty path keeps nothing.
    explicit CQueryIdCache(QString path);

    std::optional<ST_ENTRY> Find(const QString& operation) const;
    // Keeps the id found on the day and rewrites the file; false when it could
    // not be written (the id is still kept for this run).
    bool Remember(const QString& operation, const QString& id, const QDate& found);
    // Drops the operation's id when it is still id (the service refused it)
    // and rewrites the file; false when nothing was written.
    bool Forget(const QString& operation, const QString& id);

    static QString FilePathIn(const QString& startupFolder);

private:
    bool Write();

    QString path_;
    bool writable_ = false; // the file is missing or ours
    mutable std::mutex mutex_;
    QHash<QString, ST_ENTRY> entries_;
    // What this run changed: merged into whatever other runs wrote meanwhile.
    QHash<QString, ST_ENTRY> remembered_;
    QHash<QString, QString> forgotten_; // operation -> the refused id
};
