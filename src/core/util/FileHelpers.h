// File-name and file-system helpers of the download engine.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <optional>

inline constexpr quint16 NO_FALLBACK = 0xFFFF;

void MakeSafeFileName(QString& text, quint16 fallbackNumber, bool useFallback);
// Every line break (CR LF, LF or CR) becomes one space.
void FlattenLineBreaks(QString& text);
bool HasPictureExtension(const QString& text);
// Creates every level of the folder path; on failure the folder that could not
// be created is stored in failedFolder (when given) and false is returned.
bool MakeFolders(QString& path, QString* failedFolder = nullptr);
bool DetectImageType(QString& path);
void SetFileTimes(const QString& path, qint64 time);
void SetFolderTimes(const QString& path, qint64 time);

// --- Files of ours in the save and profile folders -------------------------
//
// Every file Kestrel writes there first grows in a temporary file beside its
// target and is then renamed over whatever stands at the target: a symlink
// planted at the path is replaced, never written through, and a failure (a
// full disk) leaves the old file as it was.
//
// A temporary file has one exact name form, the mark followed by a fixed
// number of random hex digits, which no picture or list name can take (names
// never start with a dot and always end in an extension). Its writer holds an
// advisory lock on it for as long as it exists, so the clean-up can tell a
// live file from a leftover by taking the lock, whatever process or PID
// namespace the writer runs in.

// The marks of our temporary files: downloads and whole-file saves.
inline constexpr QLatin1StringView kPartFileMark(".kestrel-part-");
inline constexpr QLatin1StringView kSaveFileMark(".kestrel-save-");
inline constexpr qsizetype kTemporaryRandomDigits = 16;

// A new name in target's folder: the mark and a random part from the system's
// strong source.
QString TemporaryFileBeside(const QString& target, QLatin1StringView mark);

// Whether a file name (no folder) has the exact form of our temporary files.
bool IsTemporaryFileName(const QString& name);

// Creates a new temporary file beside target and takes its lock; the lock
// lasts while file stays open. Where the file system keeps no locks, the file
// is made without one. False when the folder refuses it.
bool OpenTemporaryBeside(QFile& file, const QString& target, QLatin1StringView mark,
                         QIODevice::OpenMode extraMode = {});

// Flushes the open temporary file and renames it over target while its lock
// is still held, then closes it. False (file closed, still there) on failure.
bool CommitTemporary(QFile& file, const QString& target);

// Renames from over to: whatever is at `to`, a symlink included, is replaced.
// Only for the files a run replaces on purpose (soft.dat, the list files, the
// marker); a picture is placed with RenameNoReplace.
bool RenameOver(const QString& from, const QString& to);

// How moving a file to a name that must not be replaced went.
enum class PlaceOutcome { Placed, Taken, Failed };

// Moves from to `to` only while nothing stands at `to`: a file, folder or
// symlink there, even one another process makes at the same moment, is never
// replaced (Taken). Uses renameat2(RENAME_NOREPLACE), a hard link then unlink
// where the file system lacks it, and MoveFileEx without replacing on Windows.
PlaceOutcome RenameNoReplace(const QString& from, const QString& to);

// Whether anything stands at path, a dangling symlink included.
bool PathIsTaken(const QString& path);

// Replaces the file at path with bytes as described above. False when any step
// failed; path is then untouched and no temporary file stays.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// Appends bytes whole or not at all to the regular file at path, which must
// exist; a symlink or anything else there is refused.
bool AppendToFile(const QString& path, const QByteArray& bytes);

// Removes the temporary files of ours in folder (not below it) whose lock can
// be taken: their writer is gone. On a file system that keeps no locks, only
// the ones this process made and has closed go: another run's may be live.
// Nothing of another name form is touched. Returns how many went.
int RemoveStaleTemporaries(const QString& folder);

// Replaces the small file at path with what merge makes of its current bytes
// (empty when there is none, or it is no regular file of at most maxBytes),
// under an advisory lock on the file's folder, so that runs ending together
// each merge into what the other wrote instead of overwriting it. False when
// it could not be written.
bool UpdateFileUnderLock(const QString& path, qint64 maxBytes,
                         const std::function<QByteArray(const QByteArray& onDisk)>& merge);

// How updating a file that must stay when it is not ours went.
enum class OwnFileUpdate {
    Written,
    NotWritten, // it could not be written; what stood there stays
    NotOurs,    // no file of ours stands there: it was left as it was
};

// Like UpdateFileUnderLock, for a file another program may have put at path:
// a file that cannot be read whole (no regular file, larger than maxBytes,
// unreadable) is never replaced, nor one merge refuses (nullopt). Where there
// is none, merge gets empty bytes.
OwnFileUpdate UpdateOwnFileUnderLock(
    const QString& path, qint64 maxBytes,
    const std::function<std::optional<QByteArray>(const QByteArray& onDisk)>& merge);

// --- Local files read at start-up ------------------------------------------

enum class LocalFileStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

// Reads the file at path only when it is a regular file (a FIFO or a device is
// refused at once, never waited on) of at most maxBytes; with takeStart a
// larger file gives its first maxBytes instead of TooLarge.
LocalFileStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& out,
                                bool takeStart = false);
// What to tell the user about a status other than Ok, naming the file.
QString LocalFileProblem(LocalFileStatus status, const QString& path, qint64 maxBytes);

// Bytes an unprivileged writer may still put on the disk holding folder; -1
// when that cannot be learnt.
qint64 FreeDiskBytes(const QString& folder);

// Whether the file system of folder keeps record locks (fcntl's, which SQLite
// takes): false where it has none at all (NFS without its lock daemon, some
// FUSE mounts). True when it cannot tell.
bool FolderKeepsRecordLocks(const QString& folder);
