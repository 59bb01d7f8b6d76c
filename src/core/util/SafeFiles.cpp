// The safe ways of writing our files and reading the user's local files
// declared in FileHelpers.h.
#include "FileHelpers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

#ifdef Q_OS_WIN
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

constexpr int kNameTries = 8;
constexpr qint64 kReadPiece = 64 * 1024;

qsizetype NameStart(const QString& path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(QDir::separator())) + 1;
}

// How taking a file's lock went. Unsupported: the file system keeps no locks
// at all (NFS without its lock daemon, some FUSE mounts); the file is then
// written without one, and the clean-up there judges files by this run's own
// record instead of by their locks.
enum class LockOutcome { Locked, Busy, Unsupported, Failed };

#ifdef Q_OS_WIN
// Windows: a file Qt holds open is shared without FILE_SHARE_DELETE, so no
// other process can remove or rename it while its writer lives; that sharing
// mode stands in for the lock (LockFileEx on the handle would go here).
LockOutcome TakeLock(int /*fd*/) {
    return LockOutcome::Locked;
}
#else
LockOutcome TakeLock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        switch (errno) {
        case EINTR:
            continue;
        case EWOULDBLOCK:
            return LockOutcome::Busy;
        case ENOLCK:
        case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
        case ENOTSUP:
#endif
        case ENOSYS:
            return LockOutcome::Unsupported;
        default:
            return LockOutcome::Failed;
        }
    }
    return LockOutcome::Locked;
}

struct ST_FILEID {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const ST_FILEID&) const = default;
};

std::optional<ST_FILEID> OpenFileId(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return ST_FILEID{status.st_dev, status.st_ino};
}

std::optional<ST_FILEID> NamedFileId(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return ST_FILEID{status.st_dev, status.st_ino};
}

// Whether path still names the file open at fd: between creating a file and
// locking it, a clean-up elsewhere may have taken the lock and removed it.
bool StillAtPath(int fd, const QString& path) {
    const std::optional<ST_FILEID> open = OpenFileId(fd);
    return open && open == NamedFileId(path);
}

// The temporary files this process made where no lock could be taken. There
// a clean-up cannot tell a killed run's leftover from a live download of
// another run, so it removes only these, and only once their writer has
// closed them: the descriptor they were opened on no longer leads to them.
class CUnlockedTemporaries {
public:
    static CUnlockedTemporaries& Instance() {
        static CUnlockedTemporaries instance; // process-wide, as the files are
        return instance;
    }

    void Add(const QString& path, int fd) {
        const std::optional<ST_FILEID> id = OpenFileId(fd);
        if (!id)
            return;
        const std::lock_guard lock(mutex_);
        if (files_.size() >= pruneAt_) {
            // Committed and removed files leave their entries behind.
            std::erase_if(files_, [](const auto& entry) {
                return !entry.second.IsOpen() && NamedFileId(entry.first) != entry.second.id;
            });
            pruneAt_ = std::max(kFirstPrune, files_.size() * 2);
        }
        files_[path] = ST_ENTRY{*id, fd};
    }

    // Whether path, open at the caller's lookFd, is a file of ours that its
    // writer has let go of. Should lookFd have the writer's old number, the
    // writer's descriptor was closed before.
    bool IsOwnLeftover(const QString& path, const ST_FILEID& id, int lookFd) {
        const std::lock_guard lock(mutex_);
        const auto found = files_.find(path);
        return found != files_.end() && found->second.id == id &&
               (found->second.fd == lookFd || !found->second.IsOpen());
    }

    void Forget(const QString& path) {
        const std::lock_guard lock(mutex_);
        files_.erase(path);
    }

private:
    static constexpr size_t kFirstPrune = 256;
    struct ST_ENTRY {
        ST_FILEID id;
        int fd = -1;
        // A descriptor closed since may have been reused: only one that still
        // leads to this very file keeps it open.
        bool IsOpen() const { return OpenFileId(fd) == id; }
    };
    std::mutex mutex_;
    std::map<QString, ST_ENTRY> files_;
    size_t pruneAt_ = kFirstPrune;
};
#endif

QString SizeText(qint64 bytes) {
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = kib * 1024;
    if (bytes >= mib && bytes % mib == 0)
        return QStringLiteral("%1 MB").arg(bytes / mib);
    if (bytes >= kib && bytes % kib == 0)
        return QStringLiteral("%1 KB").arg(bytes / kib);
    return QCoreApplication::translate("SafeFiles", "%1 字节").arg(bytes);
}

bool SyncToDisk(QFile& file) {
#ifdef Q_OS_WIN
    return file.flush();
#else
    return file.flush() && ::fsync(file.handle()) == 0;
#endif
}

} // namespace

QString TemporaryFileBeside(const QString& target, QLatin1StringView mark) {
    // The system's source: names of other runs and other users cannot be
    // guessed, and two processes started alike never pick the same one.
    const quint64 random = QRandomGenerator::system()->generate64();
    return target.first(NameStart(target)) + mark +
           QStringLiteral("%1").arg(random, int(kTemporaryRandomDigits), 16, QChar(u'0'));
}

bool IsTemporaryFileName(const QString& name) {
    for (const QLatin1StringView mark : {kPartFileMark, kSaveFileMark}) {
        if (name.size() != mark.size() + kTemporaryRandomDigits || !name.startsWith(mark))
            continue;
        const QStringView digits = QStringView(name).sliced(mark.size());
        return std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        });
    }
    return false;
}

bool OpenTemporaryBeside(QFile& file, const QString& target, QLatin1StringView mark,
                         QIODevice::OpenMode extraMode) {
    for (int i = 0; i < kNameTries; ++i) {
        const QString name = TemporaryFileBeside(target, mark);
        file.setFileName(name);
        // NewOnly: never reuse or follow anything that is already there.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | extraMode)) {
            file.setFileName(QString()); // not ours: nobody may remove it
            if (QFileInfo::exists(name))
                continue;
            return false; // the folder refuses it; another name will not help
        }
#ifdef Q_OS_WIN
        return true;
#else
        const LockOutcome locked = TakeLock(file.handle());
        const bool stillOurs = StillAtPath(file.handle(), name);
        if (stillOurs && locked == LockOutcome::Locked)
            return true;
        if (stillOurs && locked == LockOutcome::Unsupported) {
            CUnlockedTemporaries::Instance().Add(name, file.handle());
            return true;
        }
        // A lock that failed for another reason: the file made for it goes at
        // once. Busy: a clean-up holds it and removes it itself. Gone from its
        // name: whatever stands there now is not ours. In both, only the
        // handle goes.
        if (stillOurs && locked == LockOutcome::Failed)
            ::unlink(QFile::encodeName(name).constData());
        file.close();
        file.setFileName(QString());
#endif
    }
    return false;
}

bool CommitTemporary(QFile& file, const QString& target) {
    const bool flushed = file.flush() && file.error() == QFileDevice::NoError;
#ifdef Q_OS_WIN
    file.close(); // an open file cannot be renamed there
    return flushed && file.error() == QFileDevice::NoError && RenameOver(file.fileName(), target);
#else
    // Renamed while the lock is held: a clean-up cannot take the file between.
    const bool renamed = flushed && RenameOver(file.fileName(), target);
    file.close();
    return renamed;
#endif
}

bool RenameOver(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdWString()),
                            std::filesystem::path(to.toStdWString()), error);
    return !error;
#else
    // rename() replaces a symlink at `to` itself, never its target.
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool PathIsTaken(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
#else
    struct stat status {};
    // Anything but "no such entry" counts as taken: a name we cannot look at
    // is no name to write to.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ||
           (errno != ENOENT && errno != ENOTDIR);
#endif
}

PlaceOutcome RenameNoReplace(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    const QString nativeFrom = QDir::toNativeSeparators(from);
    const QString nativeTo = QDir::toNativeSeparators(to);
    // Without MOVEFILE_REPLACE_EXISTING the move fails on any existing target.
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(nativeFrom.utf16()),
                    reinterpret_cast<const wchar_t*>(nativeTo.utf16()), 0))
        return PlaceOutcome::Placed;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? PlaceOutcome::Taken
                                                                       : PlaceOutcome::Failed;
#else
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return PlaceOutcome::Placed;
    if (errno == EEXIST)
        return PlaceOutcome::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return PlaceOutcome::Failed;
#endif
    // A file system without it: a hard link refuses a taken name the same way.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData()); // should it stay, the clean-up takes it
        return PlaceOutcome::Placed;
    }
    if (errno == EEXIST)
        return PlaceOutcome::Taken;
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS)
        return PlaceOutcome::Failed;
    // Neither (some network and FUSE file systems): look, then rename. A name
    // another process takes in between is the one race left there.
    if (PathIsTaken(to))
        return PlaceOutcome::Taken;
    return ::rename(source.constData(), target.constData()) == 0 ? PlaceOutcome::Placed
                                                                 : PlaceOutcome::Failed;
#endif
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    QFile file;
    if (!OpenTemporaryBeside(file, path, kSaveFileMark))
        return false;
    // A full disk may show only when the buffered bytes go out.
    if (file.write(bytes) == bytes.size() && SyncToDisk(file) && CommitTemporary(file, path))
        return true;
    file.close();
    file.remove();
    return false;
}

bool AppendToFile(const QString& path, const QByteArray& bytes) {
#ifdef Q_OS_WIN
    if (!QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 before = file.size();
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    file.resize(before);
    return false;
#else
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            // A full disk: the lines before stay whole, no piece of this one.
            if (::ftruncate(fd, status.st_size) != 0)
                return false;
            return false;
        }
        done += qsizetype(wrote);
    }
    return true;
#endif
}

int RemoveStaleTemporaries(const QString& folder) {
    const QDir dir(folder);
    const QStringList patterns = {kPartFileMark + u'*', kSaveFileMark + u'*'};
    int removed = 0;
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsTemporaryFileName(name))
            continue;
        const QString path = dir.filePath(name);
#ifdef Q_OS_WIN
        // Fails while the writer holds the file open (see TakeLock).
        if (QFile::remove(path))
            ++removed;
#else
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            continue;
        }
        // Removed only while we hold its lock, and only when the name still
        // leads to the file we locked; where the file system keeps no locks,
        // only when it is a leftover of this run's own.
        const LockOutcome locked = TakeLock(fd);
        const bool removable =
            StillAtPath(fd, path) && (locked == LockOutcome::Locked ||
                                      (locked == LockOutcome::Unsupported &&
                                       CUnlockedTemporaries::Instance().IsOwnLeftover(
                                           path, ST_FILEID{status.st_dev, status.st_ino}, fd)));
        if (removable && ::unlink(QFile::encodeName(path).constData()) == 0) {
            CUnlockedTemporaries::Instance().Forget(path);
            ++removed;
        }
        ::close(fd);
#endif
    }
    return removed;
}

namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kLockPollMs = 20;

// An advisory lock on the folder that holds the guarded file: the file
// itself is replaced by renames, so a lock on it would guard a file no longer
// there, and a lock file of its own would be litter in the user's folder. Not
// had after a while, or not at all where the folder refuses it or its file
// system keeps no locks: the update goes on without it rather than lose this
// run's save.
class CUpdateLock {
public:
    explicit CUpdateLock(const QString& path) {
#ifndef Q_OS_WIN
        const qsizetype nameStart = NameStart(path);
        const QString folder = nameStart > 0 ? path.first(nameStart) : QStringLiteral(".");
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        for (int waited = 0; waited < kLockWaitMs; waited += kLockPollMs) {
            const LockOutcome locked = TakeLock(fd_);
            if (locked != LockOutcome::Busy)
                return; // had, or never to be had here
            ::usleep(kLockPollMs * 1000);
        }
#else
        Q_UNUSED(path); // LockFileEx on a handle of the folder would go here
#endif
    }
    ~CUpdateLock() {
#ifndef Q_OS_WIN
        if (fd_ >= 0)
            ::close(fd_);
#endif
    }
    CUpdateLock(const CUpdateLock&) = delete;
    CUpdateLock& operator=(const CUpdateLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace

bool UpdateFileUnderLock(const QString& path, qint64 maxBytes,
                         const std::function<QByteArray(const QByteArray& onDisk)>& merge) {
    const CUpdateLock lock(path);
    QByteArray onDisk;
    if (ReadRegularFile(path, maxBytes, onDisk) != LocalFileStatus::Ok)
        onDisk.clear(); // none, or not a file of ours: nothing to keep
    return ReplaceFileContents(path, merge(onDisk));
}

OwnFileUpdate UpdateOwnFileUnderLock(
    const QString& path, qint64 maxBytes,
    const std::function<std::optional<QByteArray>(const QByteArray& onDisk)>& merge) {
    const CUpdateLock lock(path);
    QByteArray onDisk;
    const LocalFileStatus status = ReadRegularFile(path, maxBytes, onDisk);
    if (status != LocalFileStatus::Ok && status != LocalFileStatus::Missing)
        return OwnFileUpdate::NotOurs;
    const std::optional<QByteArray> merged = merge(onDisk);
    if (!merged)
        return OwnFileUpdate::NotOurs;
    return ReplaceFileContents(path, *merged) ? OwnFileUpdate::Written : OwnFileUpdate::NotWritten;
}

LocalFileStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& out,
                                bool takeStart) {
    out.clear();
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return LocalFileStatus::Missing;
    if (!info.isFile())
        return LocalFileStatus::NotRegular;
    if (info.size() > maxBytes && !takeStart)
        return LocalFileStatus::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LocalFileStatus::Unreadable;
    out = file.read(maxBytes);
    return file.error() == QFileDevice::NoError ? LocalFileStatus::Ok : LocalFileStatus::Unreadable;
#else
    // O_NONBLOCK: opening a FIFO must not wait for a writer; what was opened
    // is then judged by its own status, not by the name's.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LocalFileStatus::Missing : LocalFileStatus::Unreadable;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return LocalFileStatus::Unreadable;
    if (!S_ISREG(status.st_mode))
        return LocalFileStatus::NotRegular;
    if (status.st_size > maxBytes && !takeStart)
        return LocalFileStatus::TooLarge;
    // The file may grow while it is read: never more than maxBytes (+1 to notice).
    const qint64 limit = takeStart ? maxBytes : maxBytes + 1;
    while (out.size() < limit) {
        const qint64 want = std::min(kReadPiece, limit - out.size());
        const qsizetype at = out.size();
        out.resize(at + qsizetype(want));
        const ssize_t got = ::read(fd, out.data() + at, size_t(want));
        if (got < 0 && errno == EINTR) {
            out.resize(at);
            continue;
        }
        if (got < 0) {
            out.clear();
            return LocalFileStatus::Unreadable;
        }
        out.resize(at + qsizetype(got));
        if (got == 0)
            break;
    }
    if (out.size() > maxBytes) {
        out.clear();
        return LocalFileStatus::TooLarge;
    }
    return LocalFileStatus::Ok;
#endif
}

QString LocalFileProblem(LocalFileStatus status, const QString& path, qint64 maxBytes) {
    const QString name = QDir::toNativeSeparators(path);
    switch (status) {
    case LocalFileStatus::Ok:
        return QString();
    case LocalFileStatus::Missing:
        return QCoreApplication::translate("SafeFiles", "文件不存在：%1").arg(name);
    case LocalFileStatus::NotRegular:
        return QCoreApplication::translate("SafeFiles", "不是普通文件，无法读取：%1").arg(name);
    case LocalFileStatus::TooLarge:
        return QCoreApplication::translate("SafeFiles", "文件过大（超过%1），无法读取：%2")
            .arg(SizeText(maxBytes), name);
    case LocalFileStatus::Unreadable:
        break;
    }
    return QCoreApplication::translate("SafeFiles", "无法读取文件：%1").arg(name);
}

bool FolderKeepsRecordLocks(const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return true;
#else
    // Tried on the folder itself: a record lock on a file SQLite holds open
    // would lose SQLite's own locks of this process when its descriptor closes.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    int result = 0;
    do {
        result = ::fcntl(fd, F_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    const bool unsupported =
        result != 0 && (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS);
    if (result == 0) {
        lock.l_type = F_UNLCK;
        ::fcntl(fd, F_SETLK, &lock);
    }
    ::close(fd);
    return !unsupported;
#endif
}

qint64 FreeDiskBytes(const QString& folder) {
#ifdef Q_OS_WIN
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
#else
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return -1;
    return qint64(status.f_bavail) * qint64(status.f_frsize);
#endif
}
