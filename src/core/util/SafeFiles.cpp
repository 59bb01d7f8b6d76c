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

#ifdef Q_OS_WIN
#include <QStorageInfo>

#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

constexpr int kNameTries = 8;
constexpr qsizetype kLongestFileName = 255; // bytes, on the common file systems
constexpr qint64 kReadPiece = 64 * 1024;

qint64 ProcessId() {
    return QCoreApplication::applicationPid();
}

qsizetype NameStart(const QString& path) {
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(QDir::separator())) + 1;
}

// The writer's process id in a temporary name of ours; -1 when it has none.
qint64 WriterOf(const QString& name) {
    for (const QLatin1StringView mark : {kPartFileMark, kSaveFileMark}) {
        const qsizetype at = name.lastIndexOf(mark);
        if (at < 0)
            continue;
        const qsizetype from = at + mark.size();
        const qsizetype dash = name.indexOf(u'-', from);
        bool ok = false;
        const qint64 pid = name.mid(from, dash < 0 ? -1 : dash - from).toLongLong(&ok);
        return ok && pid > 0 ? pid : -1;
    }
    return -1;
}

bool IsRunning(qint64 pid) {
    if (pid <= 0)
        return false;
    if (pid == ProcessId())
        return true;
#ifdef Q_OS_WIN
    return true; // not checked there: only age decides
#else
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

QString SizeText(qint64 bytes) {
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = kib * 1024;
    if (bytes >= mib && bytes % mib == 0)
        return QStringLiteral("%1 MB").arg(bytes / mib);
    if (bytes >= kib && bytes % kib == 0)
        return QStringLiteral("%1 KB").arg(bytes / kib);
    return QStringLiteral("%1 字节").arg(bytes);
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
    const qsizetype nameStart = NameStart(target);
    const QString tail = mark + QString::number(ProcessId()) + u'-' +
                         QString::number(QRandomGenerator::global()->generate64(), 36);
    if (QFile::encodeName(target.sliced(nameStart) + tail).size() <= kLongestFileName)
        return target + tail;
    return target.first(nameStart) + tail;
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

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    for (int i = 0; i < kNameTries; ++i) {
        QFile file(TemporaryFileBeside(path, kSaveFileMark));
        // NewOnly: never reuse or follow anything that is already there.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            return false; // the folder refuses it; another name will not help
        }
        // A full disk may show only when the buffered bytes go out.
        const bool written = file.write(bytes) == bytes.size() && SyncToDisk(file);
        file.close();
        if (written && file.error() == QFileDevice::NoError && RenameOver(file.fileName(), path))
            return true;
        file.remove();
        return false;
    }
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

int RemoveStaleTemporaries(const QString& folder, const QDateTime& olderThan) {
    QDir dir(folder);
    const QStringList patterns = {u'*' + kPartFileMark + u'*', u'*' + kSaveFileMark + u'*'};
    int removed = 0;
    for (const QFileInfo& info :
         dir.entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System)) {
        if (info.isSymLink() || IsRunning(WriterOf(info.fileName())))
            continue;
        if (info.lastModified() >= olderThan)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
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
        return QStringLiteral("文件不存在：%1").arg(name);
    case LocalFileStatus::NotRegular:
        return QStringLiteral("不是普通文件，无法读取：%1").arg(name);
    case LocalFileStatus::TooLarge:
        return QStringLiteral("文件过大（超过%1），无法读取：%2").arg(SizeText(maxBytes), name);
    case LocalFileStatus::Unreadable:
        break;
    }
    return QStringLiteral("无法读取文件：%1").arg(name);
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
