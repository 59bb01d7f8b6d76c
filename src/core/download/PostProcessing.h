// Files the download engine writes besides the pictures, and the steps that
// touch an album's pictures after its download. Folders end with a separator.
#pragma once

#include <QString>

#include <QtGlobal>

class CPictureList;

// folder + album name + ".lst" and ".txt".
QString DownloadListPath(const QString& folder, const QString& albumName);
QString OriginalNamePath(const QString& folder, const QString& albumName);

// One GBK line ended by CR LF per picture address, in list order, no byte-order
// mark; whatever is at the path is replaced whole (never written through a
// symlink). False when the file could not be written; the old one then stays.
bool WriteDownloadList(const QString& path, const CPictureList& list);

// Appends one UTF-16LE line (CR LF) holding the picture's description, its line
// breaks turned into spaces. With create the file is started anew with the
// byte-order mark FF FE, replacing whatever was at the path (when that fails,
// an old file is removed rather than extended); later lines go only to a
// regular file there, whole or not at all. False when the line was not
// written; the listing goes on regardless.
bool AppendOriginalName(const QString& path, const QString& description, bool create);

// Gives every downloaded picture the extension of its real image type. A file
// that is missing, unknown or cannot be renamed keeps its name in the list.
void FixPictureFormat(CPictureList& list);

// Gives every downloaded video whose name has no video extension (its address
// had none) the extension its first bytes show: ".mp4", ".mov" or ".webm".
// A name already taken (by this run or on disk) is never replaced: the next free "(n)"
// variant is taken instead. Runs after every download, whatever the options.
void FixVideoExtensions(CPictureList& list);

// Sets the times of picture i to now - 60 * i seconds, so that sorting the folder
// by time, newest first, gives the listing order. Missing files keep their slot.
void FixPictureOrder(CPictureList& list, qint64 now);
