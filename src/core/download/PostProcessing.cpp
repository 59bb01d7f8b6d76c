#include "download/PostProcessing.h"

#include "download/Naming.h"
#include "download/PictureList.h"
#include "download/TransferLimits.h"
#include "net/MediaSignature.h"
#include "util/FileHelpers.h"
#include "util/StringCtrl.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 ORDER_STEP_SEC = 60;

// Splits each unit by hand, low byte first, so the result does not depend on the machine's byte
// order: U+4E2D becomes 2D 4E.
QByteArray ToUtf16LE(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace

QString DownloadListPath(const QString& folder, const QString& albumName) {
    return folder + albumName + u".lst"_s;
}

QString OriginalNamePath(const QString& folder, const QString& albumName) {
    return folder + albumName + u".txt"_s;
}

bool WriteDownloadList(const QString& path, const CPictureList& list) {
    QByteArray bytes;
    for (int i = 0; i < list.Count(); ++i)
        bytes += WideToGBK(list.Address(i)) + "\r\n";
    // Replaced on purpose: the album's list is rewritten at every list-only run.
    return ReplaceFileContents(path, bytes);
}

bool AppendOriginalName(const QString& path, const QString& description, bool create) {
    // One line per picture: a caption's own line breaks cannot end it.
    QString line = description;
    FlattenLineBreaks(line);
    const QByteArray bytes = ToUtf16LE(line + u"\r\n"_s);
    // AddPicture sets create only while the list holds a single picture, so the byte-order mark is
    // written ahead of the first line and not again.
    if (!create)
        return AppendToFile(path, bytes);
    // Replaced on purpose: the album's original-name file starts anew with its listing.
    if (ReplaceFileContents(path, QByteArrayLiteral("\xFF\xFE") + bytes))
        return true;
    // The file of an earlier listing must not collect this one's lines.
    QFile::remove(path);
    return false;
}

void FixPictureFormat(CPictureList& list) {
    const QString folder = list.Folder();
    for (int i = 0; i < list.Count(); ++i) {
        QString path = folder + list.FileName(i);
        // The path names the new type even when the rename failed; the list
        // must keep naming the file that is really there.
        if (DetectImageType(path))
            list.SetFileName(i, path.mid(folder.size()));
    }
}

void FixVideoExtensions(CPictureList& list) {
    const QString folder = list.Folder();
    for (int i = 0; i < list.Count(); ++i) {
        const QString name = list.FileName(i);
        if (IsVideoFileName(name))
            continue;
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly))
            continue; // not downloaded
        const QLatin1StringView extension =
            VideoExtensionOfSignature(file.read(kMediaSignatureBytes));
        file.close();
        if (extension.isEmpty())
            continue;
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString base = dot > 0 ? name.first(dot) : name;
        QString candidate = base + extension;
        if (list.IsNameTaken(candidate))
            candidate = NextFreeName(list, base, extension);
        // Never over a name taken meanwhile: the next free one then.
        for (int tries = 0; tries < 100; ++tries) {
            const PlaceOutcome moved = RenameNoReplace(folder + name, folder + candidate);
            if (moved == PlaceOutcome::Placed)
                list.SetFileName(i, candidate);
            if (moved != PlaceOutcome::Taken)
                break;
            candidate = NextFreeName(list, base, extension);
        }
    }
}

// With now at 1000, the first three pictures get 1000, 940 and 880.
void FixPictureOrder(CPictureList& list, qint64 now) {
    const QString folder = list.Folder();
    qint64 time = now;
    for (int i = 0; i < list.Count(); ++i) {
        SetFileTimes(folder + list.FileName(i), time);
        time -= ORDER_STEP_SEC;
    }
}
