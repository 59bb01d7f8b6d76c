#include "download/DownloadArchive.h"

#include "sources/PictureFacts.h"
#include "util/FileHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Another run holding the write lock is waited for this long.
constexpr int kBusyTimeoutMs = 30000;

// Connection names are process-wide: each archive takes its own.
std::atomic<quint64> archiveCount{0};

// Where the file system keeps no locks, SQLite takes none either: the
// statements of this process's connections then go one at a time, or two
// writers would overwrite each other's pages. Recursive: a transaction of
// Exclusively runs the other statements inside it.
std::recursive_mutex& LocklessStatements() {
    static std::recursive_mutex statements; // process-wide, as the files are
    return statements;
}

} // namespace

CDownloadArchive::CDownloadArchive(const QString& folder)
    : path_(folder + kFolderName + u'/' + kFileName),
      connectionPrefix_(u"kestrel-archive-%1-"_s.arg(archiveCount.fetch_add(1))) {
    const QString own = folder + kFolderName;
    new_ = !PathIsTaken(path_);
    QDir().mkdir(own); // an existing one is fine
    // Never written through a link planted in the user's folder.
    const QFileInfo ownInfo(own);
    if (!ownInfo.isDir() || ownInfo.isSymLink() || QFileInfo(path_).isSymLink())
        return;
    withoutLocks_ = !FolderKeepsRecordLocks(own);
    QSqlDatabase db = Connection();
    open_ = db.isOpen();
}

CDownloadArchive::~CDownloadArchive() {
    QStringList names;
    {
        const std::scoped_lock lock(mutex_);
        for (QSqlDatabase& db : connections_) {
            names.append(db.connectionName());
            db.close();
        }
        connections_.clear();
    }
    for (const QString& name : names)
        QSqlDatabase::removeDatabase(name);
}

std::unique_lock<std::recursive_mutex> CDownloadArchive::OneAtATime() const {
    return withoutLocks_ ? std::unique_lock(LocklessStatements())
                         : std::unique_lock<std::recursive_mutex>();
}

QSqlDatabase CDownloadArchive::Connection() {
    const auto oneAtATime = OneAtATime();
    const std::scoped_lock lock(mutex_);
    const std::thread::id thread = std::this_thread::get_id();
    if (const auto found = connections_.constFind(thread); found != connections_.cend())
        return *found;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        u"QSQLITE"_s, connectionPrefix_ + QString::number(connections_.size()));
    if (withoutLocks_) {
        // SQLite would read every refused lock as another run's and wait out
        // its busy time-out at each statement; its lock-free form is what
        // such a file system allows, as for every other file written there.
        db.setDatabaseName(QUrl::fromLocalFile(path_).toString(QUrl::FullyEncoded) +
                           u"?vfs=unix-none"_s);
        db.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
    } else {
        db.setDatabaseName(path_);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(kBusyTimeoutMs));
    }
    if (db.open() && !Prepare(db))
        db.close();
    connections_.insert(thread, db);
    return db;
}

bool CDownloadArchive::Prepare(QSqlDatabase& db) {
    QSqlQuery query(db);
    // WAL where the file system allows it; elsewhere SQLite keeps its own journal.
    query.exec(u"PRAGMA journal_mode=WAL"_s);
    return query.exec(u"CREATE TABLE IF NOT EXISTS pictures ("
                      "account TEXT NOT NULL, post_id TEXT NOT NULL, place INTEGER NOT NULL, "
                      "media_id TEXT NOT NULL, photo_key TEXT NOT NULL, "
                      "file_name TEXT NOT NULL, written_at INTEGER NOT NULL)"_s) &&
           query.exec(u"CREATE INDEX IF NOT EXISTS pictures_media ON pictures(media_id)"_s) &&
           query.exec(u"CREATE INDEX IF NOT EXISTS pictures_photo ON pictures(photo_key)"_s) &&
           query.exec(u"CREATE INDEX IF NOT EXISTS pictures_file ON pictures(file_name)"_s);
}

std::optional<QString> CDownloadArchive::RecordedName(const QString& mediaId,
                                                      const QString& photoKey) {
    const auto oneAtATime = OneAtATime();
    if (!open_ || (mediaId.isEmpty() && photoKey.isEmpty()))
        return std::nullopt;
    QSqlQuery query(Connection());
    // A picture the listing gives an id is known by that id alone: photo keys
    // of different pictures may meet.
    if (!mediaId.isEmpty()) {
        query.prepare(u"SELECT file_name FROM pictures WHERE media_id = ? "
                      "ORDER BY rowid DESC LIMIT 1"_s);
        query.addBindValue(mediaId);
    } else {
        query.prepare(u"SELECT file_name FROM pictures WHERE media_id = '' AND photo_key = ? "
                      "ORDER BY rowid DESC LIMIT 1"_s);
        query.addBindValue(photoKey);
    }
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

QStringList CDownloadArchive::RecordedFilesOfPost(const QString& postId) {
    const auto oneAtATime = OneAtATime();
    QStringList names;
    if (!open_ || postId.isEmpty())
        return names;
    QSqlQuery query(Connection());
    query.prepare(u"SELECT file_name FROM pictures WHERE post_id = ? ORDER BY place"_s);
    query.addBindValue(postId);
    if (query.exec()) {
        while (query.next())
            names.append(query.value(0).toString());
    }
    return names;
}

bool CDownloadArchive::Record(const ST_ARCHIVEDPICTURE& picture) {
    const auto oneAtATime = OneAtATime();
    if (!open_)
        return false;
    QSqlDatabase db = Connection();
    QSqlQuery query(db);
    if (!picture.mediaId.isEmpty()) {
        query.prepare(u"DELETE FROM pictures WHERE media_id = ?"_s);
        query.addBindValue(picture.mediaId);
    } else {
        query.prepare(u"DELETE FROM pictures WHERE media_id = '' AND photo_key = ?"_s);
        query.addBindValue(picture.photoKey);
    }
    if (!query.exec())
        return false;
    query.prepare(u"INSERT INTO pictures (account, post_id, place, media_id, photo_key, "
                  "file_name, written_at) VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
    for (const QVariant& value :
         {QVariant(picture.account), QVariant(picture.postId), QVariant(picture.place),
          QVariant(picture.mediaId), QVariant(picture.photoKey), QVariant(picture.fileName),
          QVariant(QDateTime::currentSecsSinceEpoch())})
        query.addBindValue(value);
    return query.exec();
}

bool CDownloadArchive::Rename(const QString& oldName, const QString& newName) {
    const auto oneAtATime = OneAtATime();
    if (!open_)
        return false;
    QSqlQuery query(Connection());
    query.prepare(u"UPDATE pictures SET file_name = ? WHERE file_name = ?"_s);
    query.addBindValue(newName);
    query.addBindValue(oldName);
    return query.exec();
}

bool CDownloadArchive::Exclusively(const std::function<bool()>& work) {
    const auto oneAtATime = OneAtATime();
    if (!open_)
        return work();
    QSqlDatabase db = Connection();
    QSqlQuery query(db);
    // IMMEDIATE: the write lock is taken now, before anything is read.
    if (!query.exec(u"BEGIN IMMEDIATE"_s))
        return false;
    if (!work()) {
        query.exec(u"ROLLBACK"_s);
        return false;
    }
    if (query.exec(u"COMMIT"_s))
        return true;
    query.exec(u"ROLLBACK"_s);
    return false;
}

void CDownloadArchive::NoteEarlierRunAddresses(const QStringList& addresses) {
    const std::scoped_lock lock(mutex_);
    for (const QString& address : addresses) {
        if (const QString key = PhotoFileKey(address.trimmed()); !key.isEmpty())
            earlierRunKeys_.insert(key);
    }
}

bool CDownloadArchive::WasListedBefore(const QString& photoKey) const {
    const std::scoped_lock lock(mutex_);
    return !photoKey.isEmpty() && earlierRunKeys_.contains(photoKey);
}
