#include "download/PostProcessing.h"

#include "download/PictureList.h"
#include "util/FileHelpers.h"
#include "util/StringCtrl.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 ORDER_STEP_SEC = 60;

QByteArray ToUtf16LE(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QString NameAfterLastSeparator(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(u'/'), path.lastIndexOf(QDir::separator()));
    return path.mid(separator + 1);
}

} // namespace

QString DownloadListPath(const QString& folder, const QString& albumName) {
    return folder + albumName + u".lst"_s;
}

QString OriginalNamePath(const QString& folder, const QString& albumName) {
    return folder + albumName + u".txt"_s;
}

bool WriteDownloadList(const QString& path, const CPictureList& list) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (int i = 0; i < list.Count(); ++i)
        bytes += WideToGBK(list.Address(i)) + "\r\n";
    // commit() misses a full disk met by the last buffered bytes: flush first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool AppendOriginalName(const QString& path, const QString& description, bool create) {
    QFile file(path);
    const QIODevice::OpenMode mode = create ? QIODevice::WriteOnly | QIODevice::Truncate
                                            : QIODevice::WriteOnly | QIODevice::Append;
    if (!file.open(mode))
        return false;
    QByteArray bytes;
    if (create)
        bytes += "\xFF\xFE";
    bytes += ToUtf16LE(description + u"\r\n"_s);
    return file.write(bytes) == bytes.size();
}

void FixPictureFormat(CPictureList& list) {
    const QString folder = list.Folder();
    for (int i = 0; i < list.Count(); ++i) {
        QString path = folder + list.FileName(i);
        // The path names the new type even when the rename failed; the list
        // must keep naming the file that is really there.
        if (DetectImageType(path))
            list.SetFileName(i, NameAfterLastSeparator(path));
    }
}

void FixPictureOrder(CPictureList& list, qint64 now) {
    const QString folder = list.Folder();
    qint64 time = now;
    for (int i = 0; i < list.Count(); ++i) {
        SetFileTimes(folder + list.FileName(i), time);
        time -= ORDER_STEP_SEC;
    }
}
