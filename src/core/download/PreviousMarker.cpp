#include "download/PreviousMarker.h"

#include "util/FileHelpers.h"

#include <QDir>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A marker is one address; more than this is not one of ours.
constexpr qint64 kMarkerReadLimit = 64 * 1024;

#ifdef Q_OS_WIN
const wchar_t* NativePath(const QString& nativePath) {
    return reinterpret_cast<const wchar_t*>(nativePath.utf16());
}

// A hidden file cannot be replaced by a plain create; unhide it first.
void ClearHidden(const QString& path) {
    const QString nativePath = QDir::toNativeSeparators(path);
    const DWORD attributes = GetFileAttributesW(NativePath(nativePath));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN))
        SetFileAttributesW(NativePath(nativePath), attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
}

void SetHidden(const QString& path) {
    const QString nativePath = QDir::toNativeSeparators(path);
    const DWORD attributes = GetFileAttributesW(NativePath(nativePath));
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(NativePath(nativePath), attributes | FILE_ATTRIBUTE_HIDDEN);
}
#else
void ClearHidden(const QString&) {}
void SetHidden(const QString&) {}
#endif

} // namespace

QString PreviousMarkerPath(const QString& folder) {
    return folder + u"pic.zub"_s;
}

bool WritePreviousMarker(const QString& address, const QString& folder) {
    const QString path = PreviousMarkerPath(folder);
    ClearHidden(path);
    // UTF-8 keeps ASCII addresses one byte per character, as older markers are.
    // Replaced on purpose: the marker is the program's own file of the folder.
    const bool written = ReplaceFileContents(path, address.toUtf8());
    // Whichever file is there now, old or new, stays hidden.
    SetHidden(path);
    return written;
}

void ReadPreviousMarker(QString& marker, const QString& folder) {
    marker.clear();
    // Something else planted under the name (a FIFO) reads as no marker.
    QByteArray bytes;
    if (ReadRegularFile(PreviousMarkerPath(folder), kMarkerReadLimit, bytes, true) !=
        LocalFileStatus::Ok)
        return;
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    marker = QString::fromUtf8(line);
}
