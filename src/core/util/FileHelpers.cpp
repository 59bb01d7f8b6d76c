// File-name and file-system helpers of the download engine.
#include "FileHelpers.h"

#include "StringCtrl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

#ifdef Q_OS_WIN
#include <QTimeZone>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

// A lone surrogate has no encoding: the file system would get U+FFFD for every
// one of them, so names that differ only there would fall together on disk.
void ReplaceLoneSurrogates(QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = u'_';
    }
}

} // namespace

void MakeSafeFileName(QString& text, quint16 fallbackNumber, bool useFallback) {
    UnescapeHtml(text);
    ReplaceLoneSurrogates(text);
    while (text.contains(QLatin1StringView("  "))) {
        text.replace(QLatin1StringView("  "), QLatin1StringView(" "));
    }
    text = text.trimmed();
    // Only dots (or nothing): keep them visible as ideographic full stops, so
    // the dot trimming below cannot empty the name.
    if (text.count(u'.') == text.size()) {
        text.replace(u'.', u'\u3002');
    }
    // Control characters (C0 but the tab, DEL, C1) have no place in a name,
    // a zero unit ends it in every file-system call, and the bidirectional
    // controls make a name show other than it is ("gpj.exe" as "exe.jpg").
    static constexpr std::array<char16_t, 9> Removed{u'\\', u'/', u':', u'*', u'?',
                                                     u'"',  u'<', u'>', u'|'};
    text.removeIf([](QChar c) {
        const char16_t unit = c.unicode();
        const bool control = (unit < 0x20 && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F);
        const bool bidi = (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
        return control || bidi || std::find(Removed.begin(), Removed.end(), unit) != Removed.end();
    });
    text.replace(u'\t', u'_');
    // Removed characters and trimmed blanks can each expose the other at an
    // end (" .. " from "* .. *", ".." from ". .. ."), and "." or ".." would
    // name the folder itself or its parent: strip both until neither is left.
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        while (text.endsWith(u'.')) {
            text.chop(1);
        }
        while (text.startsWith(u'.')) {
            text.remove(0, 1);
        }
        text = text.trimmed();
    }

    if (!useFallback || (!text.isEmpty() && text.size() < 1000)) {
        return;
    }
    if (fallbackNumber != NO_FALLBACK) {
        text = QStringLiteral("pic%1").arg(fallbackNumber);
    } else {
        text = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    }
}

void FlattenLineBreaks(QString& text) {
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
}

bool HasPictureExtension(const QString& text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0) {
        return false;
    }
    QString extension = text.mid(dot);
    for (QChar& c : extension) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    static constexpr std::array<QLatin1StringView, 6> PictureExtensions{
        QLatin1StringView(".jpeg"), QLatin1StringView(".jpg"), QLatin1StringView(".bmp"),
        QLatin1StringView(".gif"),  QLatin1StringView(".png"), QLatin1StringView(".tif")};
    return std::find(PictureExtensions.begin(), PictureExtensions.end(), extension) !=
           PictureExtensions.end();
}

bool MakeFolders(QString& path, QString* failedFolder) {
    const QChar separator = QDir::separator();
    path = path.trimmed();
    if (!path.endsWith(separator)) {
        path += separator;
    }
    if (path.startsWith(u'\\')) {
        path.remove(0, 1);
    }

    qsizetype start = 0;
#ifdef Q_OS_WIN
    // The drive root itself is never created.
    const qsizetype drive = path.indexOf(QLatin1StringView(":\\"));
    if (drive >= 1) {
        start = drive + 2;
    }
#else
    // The root of an absolute path exists; levels are created below it.
    if (path.startsWith(u'/')) {
        start = 1;
    }
#endif

    for (;;) {
        const qsizetype next = path.indexOf(separator, start);
        if (next <= 0) {
            return true;
        }
        const QString folder = path.left(next);
        if (!QFileInfo::exists(folder) && !QDir().mkdir(folder) && !QFileInfo::exists(folder)) {
            if (failedFolder) {
                *failedFolder = folder;
            }
            return false;
        }
        start = next + 1;
    }
}

namespace {

// Signatures of the first five bytes of a file; a short file reads as if
// zero bytes followed its end.
QString ImageExtensionFor(const std::array<unsigned char, 8>& b, const QString& current) {
    if (b[0] == 0xFF && b[1] == 0xD8) {
        return QStringLiteral(".jpg");
    }
    if (b[0] == 0x89 && b[1] == 0x50) {
        return QStringLiteral(".png");
    }
    if (b[0] == 0x47 && b[1] == 0x49 && b[2] == 0x46) {
        return QStringLiteral(".gif");
    }
    if (b[0] == 0x42 && b[1] == 0x4D) {
        return QStringLiteral(".bmp");
    }
    if (b[0] == 0 && b[1] == 0 && b[3] == 0) {
        if (b[4] == 0 && (b[2] == 0x02 || b[2] == 0x10)) {
            return QStringLiteral(".tga");
        }
        if (b[2] == 0x01 && b[4] == 0x01) {
            return QStringLiteral(".ico");
        }
        if (b[2] == 0x02 && b[4] == 0x01) {
            return QStringLiteral(".cur");
        }
    }
    if ((b[0] == 0x4D && b[1] == 0x4D) || (b[0] == 0x49 && b[1] == 0x49)) {
        return QStringLiteral(".tiff");
    }
    return current;
}

} // namespace

bool DetectImageType(QString& path) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    // The extension is looked for in the file name only: a dot in a folder
    // name must not move the file out of its folder.
    const qsizetype nameStart = path.lastIndexOf(QDir::separator()) + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    const bool hasExtension = dot >= nameStart;
    const QString base = hasExtension ? path.left(dot) : path;
    const QString extension = hasExtension ? path.mid(dot) : QString();

    std::array<unsigned char, 8> head{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    file.read(reinterpret_cast<char*>(head.data()), 7);
    file.close();

    const QString newPath = base + ImageExtensionFor(head, extension);
    if (newPath == path) {
        return false;
    }
    // QFile::rename never replaces an existing file. The path only follows the
    // file when it really moved, so callers never name a file that is not it.
    if (!QFile::rename(path, newPath)) {
        return false;
    }
    path = newPath;
    return true;
}

namespace {

void SetPathTimes(const QString& path, qint64 time) {
    if (time <= 0) {
        return;
    }
#ifdef Q_OS_WIN
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return;
    }
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(time, QTimeZone::UTC);
    file.setFileTime(stamp, QFileDevice::FileBirthTime);
    file.setFileTime(stamp, QFileDevice::FileAccessTime);
    file.setFileTime(stamp, QFileDevice::FileModificationTime);
#else
    // POSIX has no settable creation time: access and modification time are set.
    const timespec stamp{static_cast<time_t>(time), 0};
    const std::array<timespec, 2> times{stamp, stamp};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times.data(), 0);
#endif
}

} // namespace

void SetFileTimes(const QString& path, qint64 time) {
    SetPathTimes(path, time);
}

void SetFolderTimes(const QString& path, qint64 time) {
    SetPathTimes(path, time);
}
