#include "download/Naming.h"

#include "download/DownloadArchive.h"
#include "download/NamingHost.h"
#include "download/PictureList.h"
#include "download/PostProcessing.h"
#include "download/PreviousMarker.h"
#include "sources/AlbumKind.h"
#include "util/FileHelpers.h"
#include "util/StringCtrl.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Picture paths must stay short enough for the platforms that limit them.
constexpr qsizetype PATH_LIMIT = 250;

// One name component may hold at most 255 bytes (UTF-8 on POSIX systems,
// UTF-16 units on Windows). A name is kept below that by enough room for a
// duplicate number "(4294967295)" and an extension such as ".jpeg".
constexpr qsizetype COMPONENT_LIMIT = 255;
constexpr qsizetype COMPONENT_RESERVE = 17;

qsizetype EncodedLength(char32_t codePoint) {
#ifdef Q_OS_WIN
    return codePoint > 0xFFFF ? 2 : 1;
#else
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    return codePoint > 0xFFFF ? 4 : 3;
#endif
}

// Cuts a name, never inside a surrogate pair, so that it and its decorations
// still fit in one file-name component. Names that fit are left alone.
void FitNameComponent(QString& name) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t codePoint = name.at(i).unicode();
        qsizetype units = 1;
        if (name.at(i).isHighSurrogate() && i + 1 < name.size() &&
            name.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            units = 2;
        }
        bytes += EncodedLength(codePoint);
        if (bytes > COMPONENT_LIMIT - COMPONENT_RESERVE) {
            name.truncate(i);
            return;
        }
        i += units - 1;
    }
}

QString FourDigits(int value) {
    return QString::asprintf("%04d", value);
}

// Values of the escape codes ?1 to ?9 for one picture.
struct ST_ESCAPEVALUES {
    QString albumName;        // ?1
    int pictureNumber;        // ?2
    int listPosition;         // ?3 and ?9 (1-based)
    std::uint32_t rating;     // ?4
    std::uint32_t secondRank; // ?5
    int chosenAlbums;         // ?6
    int albums;               // ?7
    QString listFolder;       // ?8
};

// The counts are printed as signed decimal numbers, like every other "%d".
QString SignedText(std::uint32_t value) {
    return QString::number(static_cast<qint32>(value));
}

void ReplacePictureCodes(QString& name, const ST_ESCAPEVALUES& v) {
    name.replace(QStringLiteral("?1"), v.albumName);
    name.replace(QStringLiteral("?2"), QString::number(v.pictureNumber));
    name.replace(QStringLiteral("?3"), QString::number(v.listPosition));
    name.replace(QStringLiteral("?4"), SignedText(v.rating));
    name.replace(QStringLiteral("?5"), SignedText(v.secondRank));
    name.replace(QStringLiteral("?6"), QString::number(v.chosenAlbums));
    name.replace(QStringLiteral("?7"), QString::number(v.albums));
    name.replace(QStringLiteral("?8"), v.listFolder);
    name.replace(QStringLiteral("?9"), FourDigits(v.listPosition));
}

void ReplaceFolderCodes(QString& name, const ST_PERLISTRECORD& row) {
    name.replace(QStringLiteral("?1"), row.albumName);
    name.replace(QStringLiteral("?3"), QString::number(row.listPosition + 1));
    name.replace(QStringLiteral("?9"), FourDigits(row.listPosition + 1));
}

// Where the name comes from before prefix, suffix and the rules apply. A
// caption is always just a name: whatever it holds, the picture stays inside
// its album folder.
QString BaseName(const SaveSettings& settings, const QString& address, const QString& description,
                 const ST_PERLISTRECORD& row, int pictureNumber) {
    if (settings.namingMode == NAMING_DESCRIPTION) {
        // A caption of several lines becomes a name of one: each break a space.
        QString name = description;
        FlattenLineBreaks(name);
        MakeSafeFileName(name, NO_FALLBACK, false);
        return name.isEmpty() ? row.albumName : name;
    }
    if (settings.namingMode == NAMING_ADDRESS) {
        const qsizetype slash = address.lastIndexOf(u'/');
        if (slash > 0)
            return address.mid(slash + 1);
    }
    return QString::number(pictureNumber);
}

// The album folder is made at the album's first picture, so albums without
// pictures leave no folder behind.
void SetUpAlbumFolder(CNamingHost& host, CPictureList& list, const SaveSettings& settings,
                      const ST_PERLISTRECORD& row) {
    list.SetFolder(AlbumFolderFor(list.Folder(), settings, row));
    const QString folder = list.Folder();
    QDir().mkdir(folder); // an existing folder is fine; a failure shows in the downloads
    // What a killed run left half-written goes before this run writes anything.
    RemoveStaleTemporaries(folder);
    SetFolderTimes(folder, QDateTime::currentSecsSinceEpoch());
    QString marker;
    ReadPreviousMarker(marker, folder);
    host.SetPreviousMarker(marker);
    if (!host.KeepsArchive())
        return;
    auto archive = std::make_shared<CDownloadArchive>(folder);
    if (!archive->IsOpen())
        return; // a folder that cannot hold it: pictures are still never replaced
    if (archive->IsNew()) {
        // A folder of an earlier version: what its marker and list name.
        QStringList earlier{marker};
        QByteArray list;
        if (ReadRegularFile(DownloadListPath(folder, row.albumName), 16 * 1024 * 1024, list) ==
            LocalFileStatus::Ok)
            earlier += QString::fromLatin1(list).split(u'\n');
        archive->NoteEarlierRunAddresses(earlier);
    }
    list.SetArchive(std::move(archive));
}

// The Windows device names, which no file or folder may take, whatever its
// extension.
bool IsDeviceName(const QString& name) {
    static const QStringList devices{u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s};
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(u"COM"_s) || stem.startsWith(u"LPT"_s)) &&
           stem.at(3) >= u'0' && stem.at(3) <= u'9';
}

// The folder inside the album's that a picture asks for (a highlight's
// title), as a safe name that ends with a separator, made when it is not
// there yet; empty for none. A title never leaves the album folder: no
// separator, no "..", no device name; a symbolic link standing at the name
// is not followed, the picture then stays in the album folder itself.
QString PictureSubfolder(const QString& albumFolder, const QString& wanted) {
    QString name = wanted;
    FlattenLineBreaks(name);
    // "Food / Drinks" reads as "Food Drinks".
    name.replace(u'/', u' ').replace(u'\\', u' ');
    MakeSafeFileName(name, NO_FALLBACK, false);
    if (IsDeviceName(name))
        name.append(u'_');
    FitNameComponent(name);
    if (name.isEmpty())
        return {};
    const QString path = albumFolder + name;
    const QFileInfo info(path);
    if (info.isSymLink())
        return {};
    if (!info.exists()) {
        if (!QDir().mkdir(path))
            return {};
        RemoveStaleTemporaries(path + QDir::separator());
    } else if (!info.isDir()) {
        return {};
    }
    return name + QDir::separator();
}

// The file the folder already holds for a picture: the archive's record
// while its file is there, or, in a folder from before the archive, the file
// an earlier run gave a picture that its marker or list names (then recorded).
// recordedName: the archive's name for the picture, also when its file is gone.
std::optional<QString> FileAlreadyHad(CDownloadArchive& archive, const QString& folder,
                                      const QString& address, const ST_PICTUREFACTS& facts,
                                      const QString& naturalName, const QString& account,
                                      QString& recordedName) {
    const QString photoKey = PhotoFileKey(address);
    if (const std::optional<QString> recorded = archive.RecordedName(facts.mediaId, photoKey)) {
        recordedName = *recorded;
        if (QFileInfo(folder + *recorded).isFile())
            return recorded;
        return std::nullopt;
    }
    if (!archive.IsNew() || !archive.WasListedBefore(photoKey))
        return std::nullopt;
    for (const QString& name : {naturalName, photoKey}) {
        if (!name.isEmpty() && QFileInfo(folder + name).isFile()) {
            archive.Record(ST_ARCHIVEDPICTURE{account, facts.postId, facts.place, facts.mediaId,
                                              photoKey, name});
            return name;
        }
    }
    return std::nullopt;
}

// Whether the archive holds every picture of the post whose first picture
// this is, each with its file still there.
bool IsPostCompleteInArchive(CDownloadArchive& archive, const QString& folder,
                             const ST_PICTUREFACTS& facts) {
    if (facts.place != 1 || facts.postId.isEmpty())
        return false;
    const QStringList files = archive.RecordedFilesOfPost(facts.postId);
    return files.size() >= facts.placesInPost &&
           std::all_of(files.cbegin(), files.cend(), [&folder](const QString& name) {
               return QFileInfo(folder + name).isFile();
           });
}

// The first free name among name+ext, base(1)+ext, base(2)+ext, ... Equal
// captions keep coming back, so the last counter given for the same start is
// remembered: every variant below it was found taken, and names only
// accumulate while an album is listed, so the first free one cannot lie lower.
QString FirstFreeName(CPictureList& list, const QString& name, const QString& base,
                      const QString& extension) {
    const QString first = name + extension;
    if (!list.IsNameTaken(first))
        return first;

    const QString memoKey = base + QChar(u'\0') + first;
    uint counter = std::max(list.LastVariantCounter(memoKey), 1u);
    QString candidate;
    for (;; ++counter) {
        candidate = base + u'(' + QString::number(counter) + u')' + extension;
        if (!list.IsNameTaken(candidate))
            break;
    }
    list.SetLastVariantCounter(memoKey, counter);
    return candidate;
}

// The extension of a video's address (".mp4", ".mov", ".webm", ".m4v");
// empty for any other address.
QString VideoExtensionOf(const QString& address) {
    QString path = address.section(u'?', 0, 0).section(u'#', 0, 0).toLower();
    for (const char* extension : {".mp4", ".mov", ".webm", ".m4v"}) {
        if (path.endsWith(QLatin1StringView(extension)))
            return QLatin1StringView(extension).toString();
    }
    return {};
}

} // namespace

QString AlbumFolderFor(const QString& saveFolder, const SaveSettings& settings,
                       const ST_PERLISTRECORD& row) {
    QString folderName = settings.folderMode == FOLDER_PER_ALBUM ? row.albumName : QString();
    folderName = FixedText(settings.folderPrefix) + folderName + FixedText(settings.folderSuffix);
    ReplaceFolderCodes(folderName, row);
    MakeSafeFileName(folderName, NO_FALLBACK, false);
    return folderName.isEmpty() ? saveFolder : saveFolder + folderName + QDir::separator();
}

QString NextFreeName(const CPictureList& list, const QString& base, const QString& extension) {
    for (uint counter = 1;; ++counter) {
        QString candidate = base + u'(' + QString::number(counter) + u')' + extension;
        if (!list.IsNameTaken(candidate))
            return candidate;
    }
}

bool PictureNamesFitIn(const QString& folder) {
    return PATH_LIMIT - folder.size() > 0;
}

namespace {

const char* const kListingProgress = QT_TRANSLATE_NOOP("Naming", "已获取到%1张图片信息");

} // namespace

QString ListingProgressText(int count) {
    return QCoreApplication::translate("Naming", kListingProgress).arg(count);
}

bool IsListingProgressText(const QString& text) {
    const QString format = QCoreApplication::translate("Naming", kListingProgress);
    return text.startsWith(format.left(format.indexOf(u"%1")));
}

void AddPicture(CNamingHost& host, CPictureList& list, const QString& address,
                const QString& description, const QString& extraHeaders, int albumIndex,
                const ST_PICTUREFACTS& facts) {
    const int listed = list.Count();
    const SaveSettings settings = host.CurrentSaveSettings();
    const ST_PERLISTRECORD row = host.AlbumRow(albumIndex);

    QString name = BaseName(settings, address, description, row, listed + 1);
    name = FixedText(settings.prefix) + name + FixedText(settings.suffix);
    ReplacePictureCodes(name, ST_ESCAPEVALUES{row.albumName, listed + 1, row.listPosition + 1,
                                              row.ratingCount, row.secondRankingCount,
                                              host.ChosenAlbumCount(), host.AlbumCount(),
                                              host.ListFolder1()});
    ReplaceList(name, FixedText(settings.findList), FixedText(settings.replaceList));
    MakeSafeFileName(name, NO_FALLBACK, true);

    QString base = name;
    FitNameComponent(base);

    if (listed == 0)
        SetUpAlbumFolder(host, list, settings, row);
    const QString subfolder =
        facts.subfolder.isEmpty() ? QString() : PictureSubfolder(list.Folder(), facts.subfolder);

    // A folder without room for any name was refused before its listing;
    // should the rules change under a running album, the name stays whole
    // rather than empty.
    const qsizetype limit = PATH_LIMIT - list.Folder().size() - subfolder.size();
    if (name.size() > limit && limit > 0)
        name.truncate(limit);
    FitNameComponent(name);

    QString extension = QStringLiteral(".jpg");
    if (HasPictureExtension(name)) {
        const qsizetype dot = name.lastIndexOf(u'.');
        extension = name.mid(dot);
        name.truncate(dot);
    }
    // A video keeps the extension of its address, whatever the name says.
    if (const QString video = VideoExtensionOf(address); !video.isEmpty()) {
        if (name.endsWith(video, Qt::CaseInsensitive))
            name.chop(video.size());
        extension = video;
    }
    // Names inside the subfolder are names of the album's list like any other.
    name.prepend(subfolder);
    base.prepend(subfolder);

    CPictureList::Entry entry{address, QString(), extraHeaders, base, facts, false};
    const std::shared_ptr<CDownloadArchive> archive = list.Archive();
    QString recordedName;
    std::optional<QString> had;
    if (archive)
        had = FileAlreadyHad(*archive, list.Folder(), address, facts, name + extension,
                             row.albumName, recordedName);
    if (had) {
        entry.fileName = *had;
        entry.alreadyHad = true;
    } else if (!recordedName.isEmpty() && !list.IsNameTaken(recordedName)) {
        // Recorded, but the user removed the file: written again under its
        // name, and its record replaced when it is placed.
        entry.fileName = recordedName;
    } else {
        // Also at the album's first picture: an earlier album of the run may
        // have written into the same folder.
        entry.fileName = FirstFreeName(list, name, base, extension);
    }

    // "Skip downloaded" ends the listing at the first post the archive holds
    // whole, or, in a folder without one, at the previous run's marker. A
    // pinned post stands above newer ones: it never ends the listing; nor
    // does a story the archive holds, whose newer ones come after it (the
    // archive counts it as had). Without an archive the marker still ends it,
    // rather than write every story again under a new name.
    const bool skipDownloaded = (settings.options & OPT_SKIP_DOWNLOADED) != 0 && !facts.pinned;
    const bool reachedMarker = (!archive || archive->IsNew()) && address == host.PreviousMarker();
    if (skipDownloaded &&
        (reachedMarker || (archive && ListsNewestFirst(row.kind) &&
                           IsPostCompleteInArchive(*archive, list.Folder(), facts)))) {
        host.EndAlbumListing();
        return;
    }

    list.Append(entry);
    const int count = list.Count();
    host.SetProgressText(ListingProgressText(count));

    if ((settings.options & OPT_ORIGINAL_NAMES) != 0)
        AppendOriginalName(OriginalNamePath(list.Folder(), row.albumName), description, count < 2);
}
