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
// mark; an existing file is replaced. False when the file could not be written.
bool WriteDownloadList(const QString& path, const CPictureList& list);

// Appends one UTF-16LE line (CR LF) holding the picture's description. With
// create the file is started anew with the byte-order mark FF FE. False when the
// file could not be opened or written; the listing goes on regardless.
bool AppendOriginalName(const QString& path, const QString& description, bool create);

// Gives every downloaded picture the extension of its real image type. A file
// that is missing, unknown or cannot be renamed keeps its name in the list.
void FixPictureFormat(CPictureList& list);

// Sets the times of picture i to now - 60 * i seconds, so that sorting the folder
// by time, newest first, gives the listing order. Missing files keep their slot.
void FixPictureOrder(CPictureList& list, qint64 now);
