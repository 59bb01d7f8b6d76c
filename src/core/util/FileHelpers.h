// File-name and file-system helpers of the download engine.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLatin1StringView>
#include <QString>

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
// full disk) leaves the old file as it was. Temporary files carry a mark and
// the id of the process that writes them, so that what a killed run left can
// be told from what a running one is writing.

// The marks of our temporary files: downloads and whole-file saves.
inline constexpr QLatin1StringView kPartFileMark(".kestrel-part-");
inline constexpr QLatin1StringView kSaveFileMark(".kestrel-save-");

// A new name beside target: target + mark + process id + "-" + a random part,
// or, when that would be too long for one name, the folder + mark + the rest.
QString TemporaryFileBeside(const QString& target, QLatin1StringView mark);

// Renames from over to: whatever is at `to`, a symlink included, is replaced.
bool RenameOver(const QString& from, const QString& to);

// Replaces the file at path with bytes as described above. False when any step
// failed; path is then untouched and no temporary file stays.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// Appends bytes whole or not at all to the regular file at path, which must
// exist; a symlink or anything else there is refused.
bool AppendToFile(const QString& path, const QByteArray& bytes);

// Removes the temporary files of ours in folder (not below it) that are older
// than olderThan and whose writing process is gone. Returns how many went.
int RemoveStaleTemporaries(const QString& folder, const QDateTime& olderThan);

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
