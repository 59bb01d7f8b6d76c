#include "download/PreviousMarker.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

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
    const QByteArray bytes = address.toUtf8();
    QSaveFile file(path);
    bool written = false;
    // A full disk shows only when the buffered bytes go out, and commit()
    // would not notice it there: flush first, or an empty file replaces the marker.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        written = file.commit();
    else
        file.cancelWriting();
    // Whichever file is there now, old or new, stays hidden.
    SetHidden(path);
    return written;
}

void ReadPreviousMarker(QString& marker, const QString& folder) {
    marker.clear();
    QFile file(PreviousMarkerPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    marker = QString::fromUtf8(line);
}
