// The pictures written into one album folder, kept in a SQLite database in
// that folder, so that a later run, or another run at the same moment, knows
// each picture by its media id and neither downloads nor names it twice. The
// journal is WAL, so that runs of several processes read while one writes.
// Every statement takes its values as bound parameters: names and ids come
// from the service and from the user's folder.
#pragma once

#include <QHash>
#include <QLatin1StringView>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct ST_ARCHIVEDPICTURE {
    QString account;
    QString postId;
    int place = 1;    // 1-based place in its post
    QString mediaId;  // the picture's own id; empty when the listing did not give it
    QString photoKey; // its file name on the photo host (PhotoFileKey)
    QString fileName; // the name it got in the folder
};

class CDownloadArchive {
public:
    // The database in the album folder: a hidden folder of its own, which
    // also holds SQLite's journal files.
    static constexpr QLatin1StringView kFolderName{".kestrel"};
    static constexpr QLatin1StringView kFileName{"archive.db"};

    // Opens the folder's archive, creating it when the folder has none.
    explicit CDownloadArchive(const QString& folder);
    ~CDownloadArchive();
    CDownloadArchive(const CDownloadArchive&) = delete;
    CDownloadArchive& operator=(const CDownloadArchive&) = delete;

    // False when the folder cannot hold it: the run goes on without one.
    bool IsOpen() const { return open_; }
    // Whether this run made the archive: the folder is from before it.
    bool IsNew() const { return new_; }

    // The name recorded for a picture: by its media id when it has one, else
    // by its photo key. None when it was never recorded.
    std::optional<QString> RecordedName(const QString& mediaId, const QString& photoKey);
    // The file names recorded for the pictures of a post.
    QStringList RecordedFilesOfPost(const QString& postId);
    // Records a picture written, replacing an earlier record of it.
    bool Record(const ST_ARCHIVEDPICTURE& picture);
    // A recorded file took another name (its real extension).
    bool Rename(const QString& oldName, const QString& newName);
    // Runs work in one write transaction that no other run's overlaps, so
    // that what work reads still holds when it writes. False when the
    // transaction could not be had or work returned false (it is undone).
    bool Exclusively(const std::function<bool()>& work);

    // A folder from before the archive: the addresses its earlier runs named
    // in the marker and the download list. A picture among them whose file
    // the folder holds was downloaded before.
    void NoteEarlierRunAddresses(const QStringList& addresses);
    bool WasListedBefore(const QString& photoKey) const;

private:
    // This thread's connection: a connection serves only the thread that made it.
    QSqlDatabase Connection();
    // Held around each statement where SQLite takes no locks; empty elsewhere.
    std::unique_lock<std::recursive_mutex> OneAtATime() const;
    bool Prepare(QSqlDatabase& db);

    QString path_;
    bool open_ = false;
    bool new_ = false;
    bool withoutLocks_ = false; // the folder's file system keeps no record locks
    mutable std::mutex mutex_;
    QHash<std::thread::id, QSqlDatabase> connections_;
    QString connectionPrefix_;
    QSet<QString> earlierRunKeys_;
};
