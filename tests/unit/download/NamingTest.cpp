/*
 * Drives the naming step with addresses and captions and compares the file names that the picture
 * list ends up with. A fake host supplies settings and album rows, and AddPicture combines them
 * with the list, which holds the current folder and the names given so far. Settings and the save
 * folder have to be in place before a listing's first picture, because that picture moves the list
 * on to its album folder. A new listing therefore starts with Clear and SetFolder. The last test
 * checks the numbering against a slow but simple walk over all names.
 */
#include "download/Naming.h"

#include "FakeNamingHost.h"
#include "LinearNameSearch.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "download/PictureList.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Folder strings handed to the list end with this, because folder and file name are joined by
// plain concatenation.
const QString SEP = QDir::separator();

class NamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a folder. Such a check
        // needs a function returning void, so it could not stand in the constructor.
        ASSERT_TRUE(saveFolder_.isValid());
        saveFolder = saveFolder_.path() + SEP;
        list.SetFolder(saveFolder);
    }

    // Host and list are shared by successive calls in a test, so each picture is numbered against
    // those added before it.
    void Add(const QString& address, const QString& description, int albumIndex = 0) {
        AddPicture(host, list, address, description, QString(), albumIndex);
    }

    // Returns the names in listing order, which the comparisons rely on.
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names.append(list.FileName(i));
        return names;
    }

    QTemporaryDir saveFolder_;
    QString saveFolder;
    CFakeNamingHost host;
    CPictureList list;
};

// One listing with its rules. An empty text leaves that rule unused, and names holds one expected
// result per picture in the same order.
struct NamingCase {
    const char* what;
    std::uint8_t namingMode;
    const char16_t* prefix;
    const char16_t* suffix;
    const char16_t* find;
    const char16_t* replace;
    std::vector<std::pair<const char16_t*, const char16_t*>> pictures; // address, caption
    std::vector<const char16_t*> names;
};

// Used for several pictures of one listing on purpose: equal addresses are not merged, so only the
// names have to differ.
const char16_t* const PHOTO = u"http://h/p/1.jpg";

const NamingCase NAMING_CASES[] = {
    {"equal captions are numbered",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"Sunset"}, {PHOTO, u"Sunset"}, {PHOTO, u"Sunset"}},
     {u"Sunset.jpg", u"Sunset(1).jpg", u"Sunset(2).jpg"}},
    {"caption made only of removed characters",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"?*|"}, {PHOTO, u"<>"}},
     {u"album.jpg", u"album(1).jpg"}},
    {"caption line breaks become one space each, controls go",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"第一行\n第二行"},
      {PHOTO, u"a\r\nb\rc\n\nd"},
      {PHOTO, u"\u0001\u0002\u001b[31mRED\u202Egpj.exe"}},
     {u"第一行 第二行.jpg", u"a b c d.jpg", u"[31mREDgpj.exe.jpg"}},
    {"address naming keeps the extension in the numbering base",
     NAMING_ADDRESS,
     u"",
     u"",
     u"",
     u"",
     {{u"http://h/p/abc_n.jpg", u""}, {u"http://h/q/abc_n.jpg", u""}},
     {u"abc_n.jpg", u"abc_n.jpg(1).jpg"}},
    {"query after the extension",
     NAMING_ADDRESS,
     u"",
     u"",
     u"",
     u"",
     {{u"http://h/p/a.jpg?x=1", u""}},
     {u"a.jpgx=1.jpg"}},
    {"address without a usable slash falls back to the number",
     NAMING_ADDRESS,
     u"",
     u"",
     u"",
     u"",
     {{u"abc", u""}, {u"/abc", u""}},
     {u"1.jpg", u"2.jpg"}},
    {"sequence with prefix and suffix",
     NAMING_SEQUENCE,
     u"www_",
     u"_com",
     u"",
     u"",
     {{PHOTO, u"x"}, {PHOTO, u"x"}},
     {u"www_1_com.jpg", u"www_2_com.jpg"}},
    {"names differing in letter case collide",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"A"}, {PHOTO, u"a"}},
     {u"A.jpg", u"a(1).jpg"}},
    {"a drive-letter caption is just a name",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"C:\\Windows\\evil"}},
     {u"CWindowsevil.jpg"}},
    {"replacement lists",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"a|b",
     u"x|y",
     {{PHOTO, u"abc"}},
     {u"xyc.jpg"}},
    {"a picture extension keeps its letter case",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"Photo.PNG"}},
     {u"Photo.PNG"}},
    {"the picture number as prefix",
     NAMING_DESCRIPTION,
     u"?2) ",
     u"",
     u"",
     u"",
     {{PHOTO, u"Sunset"}, {PHOTO, u"Sunset"}},
     {u"1) Sunset.jpg", u"2) Sunset.jpg"}},
    {"a variant taken by another caption is skipped",
     NAMING_DESCRIPTION,
     u"",
     u"",
     u"",
     u"",
     {{PHOTO, u"Sunset(1)"}, {PHOTO, u"Sunset"}, {PHOTO, u"Sunset"}},
     {u"Sunset(1).jpg", u"Sunset.jpg", u"Sunset(2).jpg"}},
};

TEST_F(NamingTest, NamesPicturesFromTheRules) {
    for (const NamingCase& c : NAMING_CASES) {
        SCOPED_TRACE(c.what);
        // Starts from fresh settings so that no rule of the previous case carries over.
        host.settings = SaveSettings{};
        host.settings.namingMode = c.namingMode;
        SetFixedText(host.settings.prefix, QString::fromUtf16(c.prefix));
        SetFixedText(host.settings.suffix, QString::fromUtf16(c.suffix));
        SetFixedText(host.settings.findList, QString::fromUtf16(c.find));
        SetFixedText(host.settings.replaceList, QString::fromUtf16(c.replace));
        list.Clear();
        // The previous case left the list in its album folder, so it is put back to the save
        // folder.
        list.SetFolder(saveFolder);
        QStringList expected;
        for (const auto& [address, caption] : c.pictures)
            Add(QString::fromUtf16(address), QString::fromUtf16(caption));
        for (const char16_t* name : c.names)
            expected.append(QString::fromUtf16(name));
        // Compares the whole list, so a missing or additional picture fails as well as a wrong
        // name.
        EXPECT_EQ(Names(), expected);
        EXPECT_EQ(list.Folder(), saveFolder + QStringLiteral("album") + SEP);
    }
}

// The values differ where possible, so that a code reading the wrong source shows up. The list
// position 2 counts from zero and appears as 3 for ?3 and as 0003 for ?9. The four rows give ?7,
// the two counts 7 and 8 give ?4 and ?5, and only ?2 changes from picture to picture. The digit
// behind the underscore is the sequence name itself.
TEST_F(NamingTest, EscapeCodesTakeTheirValuesFromRowListAndController) {
    host.rows[0].listPosition = 2;
    host.rows[0].ratingCount = 7;
    host.rows[0].secondRankingCount = 8;
    host.rows.append(host.rows[0]);
    host.rows.append(host.rows[0]);
    host.rows.append(host.rows[0]);
    host.chosenAlbums = 3;
    host.listFolder1 = QStringLiteral("lf");
    host.settings.namingMode = NAMING_SEQUENCE;
    SetFixedText(host.settings.prefix, QStringLiteral("?1-?2-?3-?4-?5-?6-?7-?8-?9_"));
    Add(QString::fromUtf16(PHOTO), QString());
    Add(QString::fromUtf16(PHOTO), QString());
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("album-1-3-7-8-3-4-lf-0003_1.jpg"),
                                    QStringLiteral("album-2-3-7-8-3-4-lf-0003_2.jpg")}));
}

// Folder names take the same codes as file names: position 2 turns ?3- into 3- and _?9 into _0003
// around the album's name. The folder exists after the first picture without the test creating it.
TEST_F(NamingTest, AlbumFolderIsNamedByItsRulesAndCreated) {
    host.rows[0].albumName = QStringLiteral("name");
    host.rows[0].listPosition = 2;
    SetFixedText(host.settings.folderPrefix, QStringLiteral("?3-"));
    SetFixedText(host.settings.folderSuffix, QStringLiteral("_?9"));
    Add(QString::fromUtf16(PHOTO), QStringLiteral("x"));
    const QString folder = saveFolder + QStringLiteral("3-name_0003") + SEP;
    EXPECT_EQ(list.Folder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(NamingTest, WithoutAlbumFoldersPicturesGoIntoTheSaveFolder) {
    // Settings left at their initial values give the album a folder of its own, so this has to be
    // switched off.
    host.settings.folderMode = FOLDER_NONE;
    Add(QString::fromUtf16(PHOTO), QStringLiteral("x"));
    EXPECT_EQ(list.Folder(), saveFolder);
}

// A highlight's title names a folder inside the album's; whatever it holds,
// the picture stays below the album folder, and a link planted at the name
// is not followed.
TEST_F(NamingTest, APicturesSubfolderIsASafeNameInsideTheAlbumFolder) {
    const QString album = saveFolder + u"album"_s + SEP;
    // The album folder is made beforehand so that the link can already lie in it when the picture
    // is added.
    ASSERT_TRUE(QDir().mkpath(album));
    ASSERT_TRUE(QDir().mkpath(saveFolder + u"elsewhere"_s));
    ASSERT_TRUE(QFile::link(saveFolder + u"elsewhere"_s, album + u"Linked"_s));
    // Separators cannot survive in a title: a/b becomes one folder with a space, and ../x keeps
    // only x. A title of two dots would mean the parent folder, so it gets other characters. CON
    // and lpt1 are device names on Windows, even with an extension, and receive an underscore.
    // Where nothing usable is left, or the name is a link, the picture goes into the album folder
    // itself.
    const struct {
        const char16_t* title;
        const char16_t* folder; // empty: the album folder itself
    } cases[] = {
        {u"Trip", u"Trip"}, {u"../x", u"x"},   {u"a/b", u"a b"},
        {u"..", u"。。"},   {u"CON", u"CON_"}, {u"lpt1.txt", u"lpt1.txt_"},
        {u"  ", u""},       {u"/", u""},       {u"Linked", u""},
        {u"a\nb", u"a b"},  {u"..\\..", u""},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf16(c.title);
        SCOPED_TRACE(title.toStdString());
        // Several titles lead to the album folder itself, where an x.jpg left in the list would
        // turn the next one into a numbered name.
        list.Clear();
        list.SetFolder(saveFolder);
        ST_PICTUREFACTS facts;
        facts.subfolder = title;
        AddPicture(host, list, QString::fromUtf16(PHOTO), u"x"_s, QString(), 0, facts);
        const QString folder = QString::fromUtf16(c.folder);
        const QString expected = folder.isEmpty() ? u"x.jpg"_s : folder + SEP + u"x.jpg"_s;
        // Fatal, because the lines below read entry 0.
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.FileName(0), expected);
        const QFileInfo made(list.Folder() + list.FileName(0));
        // The album string ends with a separator, so absolutePath() gives the album folder itself
        // and not its parent.
        EXPECT_TRUE(made.absolutePath().startsWith(QFileInfo(album).absolutePath()));
        if (!folder.isEmpty()) {
            EXPECT_TRUE(QFileInfo(album + folder).isDir());
        }
    }
    // A followed link would have left something here.
    EXPECT_TRUE(QDir(saveFolder + u"elsewhere"_s).isEmpty());
}

// A save folder of exactly the given length (it ends with the separator).
QString FolderOfLength(const QString& base, qsizetype length) {
    QString folder = base;
    while (folder.size() < length) {
        // Leaves one character for the separator. With 30 characters and a target of 245, the
        // parts are 100, 100 and 12 long, each followed by its separator. The limit of 100 keeps
        // every part valid as a folder name.
        const qsizetype part = std::min<qsizetype>(100, length - folder.size() - 1);
        // The minimum of one keeps a part from being empty.
        folder += QString(std::max<qsizetype>(part, 1), u'd') + SEP;
    }
    // Not fatal, since a fatal check cannot be used in a function that returns a value.
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

TEST_F(NamingTest, LongFoldersShortenTheName) {
    host.settings.folderMode = FOLDER_NONE;
    list.SetFolder(FolderOfLength(saveFolder, 245));
    // The expected name depends on the exact length, so it is confirmed first.
    ASSERT_EQ(list.Folder().size(), 245);
    Add(QString::fromUtf16(PHOTO), QStringLiteral("Sunset"));
    // Sunset.jpg would bring the path to 255 characters; one letter less gives 254. The cut falls
    // on the name and leaves the extension whole.
    EXPECT_EQ(list.FileName(0), QStringLiteral("Sunse.jpg"));
}

// The limit lies between 249 characters, which leave room for a name, and 251, which do not.
TEST_F(NamingTest, FolderWithoutRoomForANameIsRefusedAndNamesAreNeverEmptied) {
    host.settings.folderMode = FOLDER_NONE;
    const QString deep = FolderOfLength(saveFolder, 251);
    EXPECT_TRUE(PictureNamesFitIn(FolderOfLength(saveFolder, 249)));
    EXPECT_FALSE(PictureNamesFitIn(deep));
    // An album folder makes the path longer than its save folder.
    host.settings.folderMode = FOLDER_PER_ALBUM;
    // With the album name and its separator the 246 characters become 252, more than the 251
    // refused above.
    const QString shallow = FolderOfLength(saveFolder, 246);
    EXPECT_EQ(AlbumFolderFor(shallow, host.settings, host.rows[0]), shallow + u"album"_s + SEP);
    EXPECT_FALSE(PictureNamesFitIn(AlbumFolderFor(shallow, host.settings, host.rows[0])));

    // Reached anyway (the rules changed under a running album): whole names.
    host.settings.folderMode = FOLDER_NONE;
    // Here .jpg alone would bring the path to 255 characters, so shortening would leave nothing of
    // the caption. Both names stay whole and are still numbered apart.
    list.SetFolder(deep);
    Add(QString::fromUtf16(PHOTO), QStringLiteral("Sunset"));
    Add(QString::fromUtf16(PHOTO), QStringLiteral("Sunset"));
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("Sunset.jpg"), QStringLiteral("Sunset(1).jpg")}));
}

TEST_F(NamingTest, NamesOfEarlierAlbumsOfTheRunInTheSameFolderAreNotReused) {
    host.settings.namingMode = NAMING_SEQUENCE;
    host.settings.folderMode = FOLDER_NONE;
    // Shared by all the lists of the run. Each list checks its names against this collection as
    // well as against its own.
    const auto earlier = std::make_shared<CRunFileNames>();
    QStringList all;
    for (int album = 0; album < 3; ++album) {
        CPictureList albumList;
        albumList.SetFolder(saveFolder);
        albumList.SetEarlierAlbums(earlier);
        for (int i = 0; i < 2; ++i)
            AddPicture(host, albumList, QString::fromUtf16(PHOTO), QString(), QString(), 0);
        for (int i = 0; i < albumList.Count(); ++i)
            all.append(albumList.FileName(i));
        // Added only once the album is complete. Each list counts from 1 again, so the second
        // album meets 1.jpg here and takes 1(1).jpg, and the third takes 1(2).jpg.
        earlier->AddAlbum(albumList.Folder(), albumList.FileNames());
    }
    EXPECT_EQ(all, (QStringList{u"1.jpg"_s, u"2.jpg"_s, u"1(1).jpg"_s, u"2(1).jpg"_s, u"1(2).jpg"_s,
                                u"2(2).jpg"_s}));

    // Another folder is another name space; letter case does not make a name new.
    CPictureList other;
    // The folder need not exist, as names are compared with those recorded and not with the disk.
    other.SetFolder(saveFolder + u"other"_s + SEP);
    other.SetEarlierAlbums(earlier);
    EXPECT_FALSE(other.IsNameTaken(u"1.jpg"_s));
    CPictureList same;
    same.SetFolder(saveFolder);
    same.SetEarlierAlbums(earlier);
    EXPECT_TRUE(same.IsNameTaken(u"1(1).JPG"_s));
}

TEST_F(NamingTest, NoNameTakesTheFormOfOurTemporaryFiles) {
    host.settings.folderMode = FOLDER_NONE;
    const QString digits = u"0123456789abcdef"_s;
    // The form is tried as the whole caption, with further dots around it, in the middle of a
    // name, and through the address with and without an extension.
    const struct {
        std::uint8_t mode;
        QString address;
        QString caption;
    } cases[] = {
        {NAMING_DESCRIPTION, QString::fromUtf16(PHOTO), u".kestrel-part-"_s + digits},
        {NAMING_DESCRIPTION, QString::fromUtf16(PHOTO), u"..kestrel-save-"_s + digits + u'.'},
        {NAMING_DESCRIPTION, QString::fromUtf16(PHOTO), u"holiday.kestrel-part-x.jpg"_s},
        {NAMING_ADDRESS, u"http://h/p/.kestrel-part-"_s + digits, QString()},
        {NAMING_ADDRESS, u"http://h/p/.kestrel-save-"_s + digits + u".mp4"_s, QString()},
    };
    for (const auto& c : cases) {
        host.settings.namingMode = c.mode;
        Add(c.address, c.caption);
    }
    // On disk, next to a leftover of ours, only the leftover goes.
    const QString leftover = u".kestrel-part-"_s + digits;
    // Has the very name that the first caption asks for, so the clean-up below has one real
    // leftover to find.
    ASSERT_TRUE(testsupport::WriteAll(saveFolder + leftover, "x"));
    for (const QString& name : Names()) {
        EXPECT_FALSE(IsTemporaryFileName(name)) << name.toStdString();
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
        ASSERT_TRUE(testsupport::WriteAll(saveFolder + name, "picture"));
    }
    // A picture whose name still had the temporary form would be deleted along with the leftover
    // and raise this count.
    EXPECT_EQ(RemoveStaleTemporaries(saveFolder), 1);
    for (const QString& name : Names())
        EXPECT_TRUE(QFileInfo::exists(saveFolder + name)) << name.toStdString();
}

TEST_F(NamingTest, NamesFitOneFileNameComponent) {
    host.settings.folderMode = FOLDER_NONE;
    // The character takes three bytes in UTF-8, so a limit counted in characters would let 200 of
    // them through although they exceed 255 bytes.
    const QString caption(200, QChar(0x6C34)); // 600 bytes of UTF-8
    Add(QString::fromUtf16(PHOTO), caption);
    Add(QString::fromUtf16(PHOTO), caption);
    for (const QString& name : Names()) {
        EXPECT_LE(name.toUtf8().size(), 255) << name.size();
        // Seventy characters are 210 bytes, which leaves 45 for number and extension. This catches
        // a name cut much shorter than needed.
        EXPECT_TRUE(name.startsWith(caption.left(70)));
    }
    // The captions are equal, so the names differ only if the number is still there after
    // shortening.
    EXPECT_NE(list.FileName(0), list.FileName(1));
}

TEST_F(NamingTest, SkipDownloadedEndsTheListingAtThePreviousRunsFirstPicture) {
    const QString folder = saveFolder + QStringLiteral("album") + SEP;
    const QString marker = QStringLiteral("http://h/p/3.jpg");
    // The file in the album folder holds the address of the first picture of the run before;
    // meeting that address again means that the rest is already there.
    ASSERT_TRUE(testsupport::WriteAll(folder + QStringLiteral("pic.zub"), marker.toLatin1()));
    const qint64 longAgo = 1388534400; // 2014-01-01 00:00 UTC
    // Set far back so that a renewed folder time can be recognised below.
    SetFolderTimes(folder, longAgo);
    host.settings.options = OPT_SKIP_DOWNLOADED;

    // The marker comes first, so there is nothing new: no picture is listed, the listing is ended
    // once, and no progress is shown.
    Add(marker, QStringLiteral("first"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(host.listingEnds, 1);
    EXPECT_EQ(host.marker, marker);
    EXPECT_TRUE(host.progressTexts.isEmpty());
    // The folder's time is renewed even though no picture was added. The hour of margin rules out
    // mere rounding of the time set above.
    EXPECT_GT(QFileInfo(folder).lastModified().toSecsSinceEpoch(), longAgo + 3600);

    list.Clear();
    list.SetFolder(saveFolder);
    host.listingEnds = 0;
    // Two new pictures stand before the marker here, so they are kept and only the marker's own
    // picture is left out.
    Add(QStringLiteral("http://h/p/1.jpg"), QStringLiteral("a"));
    Add(QStringLiteral("http://h/p/2.jpg"), QStringLiteral("b"));
    Add(marker, QStringLiteral("c"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(host.listingEnds, 1);

    // Without the option the same address is an ordinary picture, and the count of listing ends
    // stays as it was.
    host.settings.options = 0;
    Add(marker, QStringLiteral("c"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(host.listingEnds, 1);
}

// Writes the low byte first whatever the byte order of the machine. It adds no byte order mark, so
// callers put one in front where they compare a whole file.
QByteArray Utf16LE(const QString& text) {
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

TEST_F(NamingTest, OriginalNameFileHoldsOneLinePerListedPicture) {
    host.settings.options = OPT_ORIGINAL_NAMES;
    for (const char16_t* caption : {u"one", u"二", u"three"})
        Add(QString::fromUtf16(PHOTO), QString::fromUtf16(caption));
    // The file takes the album's name and lies in the album folder, to which the list has moved
    // with the first picture.
    const QString file = list.Folder() + QStringLiteral("album.txt");
    // The byte order mark stands once at the start, and each line, the last included, ends with CR
    // LF. The caption outside Latin-1 shows that the text is really written as UTF-16.
    EXPECT_EQ(testsupport::ReadAll(file),
              QByteArray("\xFF\xFE") + Utf16LE(QStringLiteral("one\r\n二\r\nthree\r\n")));
    EXPECT_EQ(host.progressTexts.last(), QStringLiteral("已获取到3张图片信息"));

    // A caption of several lines stays one line of the file.
    Add(QString::fromUtf16(PHOTO), QStringLiteral("four\nlines\r\nin\rone"));
    // The CR LF pair counts as one break and gives one space. Including the line before it shows
    // that the new one was appended.
    EXPECT_TRUE(testsupport::ReadAll(file).endsWith(
        Utf16LE(QStringLiteral("three\r\nfour lines in one\r\n"))));

    // The next listing of the album starts the file anew.
    list.Clear();
    list.SetFolder(saveFolder);
    Add(QString::fromUtf16(PHOTO), QStringLiteral("again"));
    // Compares the whole file, so old lines or a missing byte order mark would be noticed.
    EXPECT_EQ(testsupport::ReadAll(file),
              QByteArray("\xFF\xFE") + Utf16LE(QStringLiteral("again\r\n")));
}

// The names the described walk gives: every variant is tried from (1) on with
// a linear search over every name listed so far.
class CReferenceNaming {
public:
    // Numbers the safe caption with its extension still on it. With Sunset.jpg listed, the caption
    // Sunset.JPG is first tried as it is, counts as taken because letter case is ignored, and
    // becomes Sunset.JPG(1).JPG.
    QString Add(const QString& caption) {
        QString name = caption;
        MakeSafeFileName(name, NO_FALLBACK, false);
        MakeSafeFileName(name, NO_FALLBACK, true);
        // Kept before the extension is cut off, because the numbered variants are built on the
        // full caption.
        const QString base = name;
        QString extension = QStringLiteral(".jpg");
        if (HasPictureExtension(name)) {
            extension = name.mid(name.lastIndexOf(u'.'));
            name.truncate(name.lastIndexOf(u'.'));
        }
        if (!names.isEmpty()) {
            // Starts at 1 for every caption and remembers nothing between calls, which makes it
            // slow but easy to trust as a yardstick. It ends because a finite list can only hold
            // finitely many variants.
            for (uint counter = 1; LinearFind(names, name + extension) >= 0; ++counter)
                name = base + u'(' + QString::number(counter) + u')';
        }
        names.append(name + extension);
        return names.last();
    }
    QStringList names;
};

// Most captions are equal, so the numbers grow long, and the others disturb the sequence. Picture
// 7 asks for Sunset(3), which the earlier ones have used, and becomes Sunset(3)(1). Picture 20 is
// written sunset but goes on in the same sequence with (19), since case does not count.
TEST_F(NamingTest, NumberingMatchesTheLinearWalk) {
    CReferenceNaming reference;
    for (int i = 0; i < 300; ++i) {
        QString caption = QStringLiteral("Sunset");
        if (i % 50 == 7)
            caption = QStringLiteral("Sunset(%1)").arg(i / 10 + 3);
        else if (i == 20)
            caption = QStringLiteral("sunset");
        else if (i == 100)
            caption = QStringLiteral("SUNSET(12)");
        else if (i == 150)
            caption = QStringLiteral("Sunset(1)");
        else if (i % 90 == 45)
            caption = QStringLiteral("Sunset.JPG");
        // Entry 1 is Sunset(1).jpg until it is renamed, so the plain Sunset added next has to get
        // (1) again. Numbering that only went on from the last number used would miss the gap.
        if (i == 250) {
            // A name leaving the list frees its variant for the next caption.
            list.SetFileName(1, QStringLiteral("moved.jpg"));
            // The reference gets the same change, or the two lists would differ from here on.
            reference.names[1] = QStringLiteral("moved.jpg");
        }
        Add(QString::fromUtf16(PHOTO), caption);
        reference.Add(caption);
    }
    // Compared once at the end, entry by entry, so the order and the spelling of all names count.
    EXPECT_EQ(Names(), reference.names);
}

} // namespace
