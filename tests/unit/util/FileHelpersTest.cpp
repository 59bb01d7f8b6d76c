#include "util/FileHelpers.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

TEST(MakeSafeFileName, CleansTextForTheFileSystem) {
    const struct {
        const char16_t* text;
        quint16 fallback;
        bool useFallback;
        const char16_t* safe;
    } cases[] = {
        {u"one\ttwo  three    four?five", NO_FALLBACK, false, u"one_two three fourfive"},
        {u"...", NO_FALLBACK, false, u"。。。"},
        {u"", NO_FALLBACK, false, u""},
        {u"&amp;b", NO_FALLBACK, false, u"&b"},
        {u"&lt;tag&gt;", NO_FALLBACK, false, u"tag"},
        {u"a\\b/c:d*e\"f<g>h|i", NO_FALLBACK, false, u"abcdefghi"},
        {u"a\rb\nc\u0007d", NO_FALLBACK, false, u"abcd"},
        // Controls (C0, DEL, C1) and the bidirectional controls go like the rest.
        {u"17) \u0001\u0002\u001b[31mRED\u007f", NO_FALLBACK, false, u"17) [31mRED"},
        {u"a\u0085b\u009fc\u0080", NO_FALLBACK, false, u"abc"},
        {u"photo\u202Egpj.exe", NO_FALLBACK, false, u"photogpj.exe"},
        {u"\u202A\u202B\u202C\u202Dx\u2066\u2067\u2068\u2069", NO_FALLBACK, false, u"x"},
        {u"\u200F\u200E", NO_FALLBACK, false, u"\u200F\u200E"}, // marks, not controls
        {u"../../etc/passwd", NO_FALLBACK, false, u"etcpasswd"},
        {u"a.b.", NO_FALLBACK, false, u"a.b"},
        {u" ..x.. ", NO_FALLBACK, false, u"x"},
        {u". a .", NO_FALLBACK, false, u"a"},
        {u"* .. *", NO_FALLBACK, false, u""}, // never ".." once the forbidden characters go
        {u". .. .", NO_FALLBACK, false, u""},
        {u"???", 7, true, u"pic7"},
        {u"", 0, true, u"pic0"},
        {u"name", 7, true, u"name"},
        // A lone surrogate has no encoding; a pair stays.
        {u"\xD800"
         u"a\xDBFF"
         u"b\xDC00"
         u"c",
         NO_FALLBACK, false, u"_a_b_c"},
        {u"\U0001F600\xDC00", NO_FALLBACK, false, u"\U0001F600_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        QString text = QString::fromUtf16(c.text);
        MakeSafeFileName(text, c.fallback, c.useFallback);
        EXPECT_EQ(text, QString::fromUtf16(c.safe));
    }
}

TEST(MakeSafeFileName, FallsBackForEmptyOrOverlongNames) {
    // Fourteen digits are the form of the name made up when there is no number to use; it begins
    // with the four digits of the year.
    static const QRegularExpression timeStamp(u"^\\d{14}$"_s);
    QString empty = u"?*"_s;
    MakeSafeFileName(empty, NO_FALLBACK, true);
    EXPECT_TRUE(timeStamp.match(empty).hasMatch()) << empty.toStdString();
    EXPECT_TRUE(empty.startsWith(QString::number(QDate::currentDate().year())));

    // Overlong names are replaced just like empty ones. The cases below fix the limit: 999
    // characters stay, 1000 become pic7.
    QString longName(1200, u'x');
    MakeSafeFileName(longName, NO_FALLBACK, true);
    EXPECT_TRUE(timeStamp.match(longName).hasMatch());

    longName = QString(1000, u'x');
    MakeSafeFileName(longName, 7, true);
    EXPECT_EQ(longName, u"pic7"_s);

    QString justShort(999, u'x');
    MakeSafeFileName(justShort, 7, true);
    EXPECT_EQ(justShort.size(), 999);

    // With the fallback switched off, length is not limited at all and the 1200 characters come
    // back whole.
    QString kept(1200, u'x');
    MakeSafeFileName(kept, 7, false);
    EXPECT_EQ(kept.size(), 1200);
}

// Only the part after the last dot counts, in either case and as a whole: x.b.tif is a picture,
// a.jpgx=1 is not. A name that is nothing but an extension, such as .gif, counts too.
TEST(HasPictureExtension, MatchesTheLastExtensionWhole) {
    const struct {
        const char16_t* name;
        bool picture;
    } cases[] = {
        {u"a.JPG", true},   {u"a.jpeg", true}, {u"a.Png", true},      {u"x.b.tif", true},
        {u"a.tiff", false}, {u"noext", false}, {u"a.jpg.txt", false}, {u"a.jpgx=1", false},
        {u".gif", true},    {u"a.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        EXPECT_EQ(HasPictureExtension(QString::fromUtf16(c.name)), c.picture);
    }
}

// Gives each test its own temporary folder, deleted with the fixture. The aliases below let groups
// of tests share it under separate suite names; the underscore in two of them keeps the alias
// apart from the function under test.
class FileFixture : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test works with an
    // unusable folder.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    // Only builds the path; nothing is created or looked up.
    QString Path(const QString& relative) const { return temp.filePath(relative); }
    QTemporaryDir temp;
};

using MakeFolders_ = FileFixture;

TEST_F(MakeFolders_, CreatesEveryLevelOfAnAbsolutePath) {
    // The outer spaces must be trimmed and a closing slash added, both in the caller's string. The
    // second call below gets that cleaned form and must leave it as it is.
    QString path = u"  "_s + Path(u"one/two/three"_s) + u" "_s;
    QString failed;
    EXPECT_TRUE(MakeFolders(path, &failed));
    EXPECT_EQ(path, Path(u"one/two/three/"_s));
    EXPECT_TRUE(QFileInfo(Path(u"one/two/three"_s)).isDir());
    EXPECT_TRUE(failed.isEmpty());
    // Existing levels are fine, and a second run changes nothing.
    EXPECT_TRUE(MakeFolders(path));
    EXPECT_EQ(path, Path(u"one/two/three/"_s));
}

TEST_F(MakeFolders_, ReportsTheLevelBlockedByAFile) {
    ASSERT_TRUE(testsupport::WriteAll(Path(u"one/file"_s), "x"_ba));
    QString path = Path(u"one/file/three/"_s);
    QString failed;
    EXPECT_FALSE(MakeFolders(path, &failed));
    // The report names the first folder that could not be made, without a closing slash, and not
    // the file standing in its way.
    EXPECT_EQ(failed, Path(u"one/file/three"_s));
    EXPECT_FALSE(MakeFolders(path)); // no place to report: still just false
}

TEST_F(MakeFolders_, RelativePathsStartAtTheCurrentFolder) {
    // The current folder belongs to the whole process. It is put back before the results are
    // checked, so a failed expectation can't leave other tests in a folder that is about to be
    // deleted.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    QString path = u"rel/a/b"_s;
    const bool made = MakeFolders(path);
    QDir::setCurrent(previous);
    EXPECT_TRUE(made);
    // The path stays relative and only gains the slash; it is not turned into an absolute one.
    EXPECT_EQ(path, u"rel/a/b/"_s);
    EXPECT_TRUE(QFileInfo(Path(u"rel/a/b"_s)).isDir());
}

using DetectImageType_ = FileFixture;

// The first bytes decide, not the name. 0000020000 is taken as tga but 0000020001 as cur, so the
// fifth byte matters. Too few bytes keep the name: ffd8ff is not enough for a jpg, though 424d is
// for a bmp.
TEST_F(DetectImageType_, RenamesToTheExtensionOfTheContent) {
    const struct {
        const char* name;
        const char* hex;
        const char* renamed; // nullptr: keeps its name
    } cases[] = {
        {"a.jpg", "47494638396100", "a.gif"},
        {"b.JPG", "ffd8ffe000", "b.jpg"},
        {"c.jpg", "89504e470d0a1a", "c.png"},
        {"d.jpg", "424d", "d.bmp"},
        {"e.jpg", "0000020000", "e.tga"},
        {"f.jpg", "0000100000", "f.tga"},
        {"g.jpg", "0000010001", "g.ico"},
        {"h.jpg", "0000020001", "h.cur"},
        {"i.jpg", "4d4d002a00", "i.tiff"},
        {"j.jpg", "49492a0000", "j.tiff"},
        {"k.jpg", "ffd8ff", nullptr},
        {"l.png", "3c68746d6c3e", nullptr},
        {"m.jpg", "4749", nullptr},
        {"n.jpg", "", nullptr},
        {"dir.v2/noext", "89504e47", "dir.v2/noext.png"},
    };
    // The cases share one folder, so each has its own base name: a file already standing at the
    // new name would block the renaming.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString original = Path(QString::fromLatin1(c.name));
        ASSERT_TRUE(testsupport::WriteAll(original, QByteArray::fromHex(c.hex)));
        QString path = original;
        EXPECT_EQ(DetectImageType(path), c.renamed != nullptr);
        // In the last case the dot belongs to the folder dir.v2, so .png has to be appended to
        // noext and must not replace anything in the folder's name.
        const QString expected = c.renamed ? Path(QString::fromLatin1(c.renamed)) : original;
        EXPECT_EQ(path, expected);
        EXPECT_TRUE(QFileInfo::exists(expected));
        // Renaming must leave the content alone, which also shows that the file at the new name is
        // the one written above.
        EXPECT_EQ(testsupport::ReadAll(expected), QByteArray::fromHex(c.hex));
    }
}

TEST_F(DetectImageType_, NeverReplacesAnExistingFile) {
    const QString original = Path(u"x.jpg"_s);
    const QString occupied = Path(u"x.gif"_s);
    ASSERT_TRUE(testsupport::WriteAll(original, "GIF89a"_ba));
    ASSERT_TRUE(testsupport::WriteAll(occupied, "other"_ba));
    QString path = original;
    // The content asks for x.gif, which is taken. False together with the old path tells the
    // caller that the picture is still where it was.
    EXPECT_FALSE(DetectImageType(path));
    EXPECT_EQ(path, original); // still names the picture
    EXPECT_EQ(testsupport::ReadAll(original), "GIF89a"_ba);
    EXPECT_EQ(testsupport::ReadAll(occupied), "other"_ba);
}

TEST_F(DetectImageType_, MissingFileLeavesThePath) {
    QString path = Path(u"missing.jpg"_s);
    EXPECT_FALSE(DetectImageType(path));
    EXPECT_EQ(path, Path(u"missing.jpg"_s));
}

using SetTimes = FileFixture;

TEST_F(SetTimes, SetsAccessAndModificationTimeOfFilesAndFolders) {
    constexpr qint64 newYear2014 = 1388534400; // 2014-01-01 00:00:00 UTC
    const QString file = Path(u"f.jpg"_s);
    const QString folder = Path(u"sub"_s);
    ASSERT_TRUE(testsupport::WriteAll(file, "x"_ba));
    ASSERT_TRUE(QDir().mkdir(folder));

    // Times are set after the content is written, since a later write would move the modification
    // time again.
    SetFileTimes(file, newYear2014);
    SetFolderTimes(folder, newYear2014);
    for (const QString& path : {file, folder}) {
        SCOPED_TRACE(path.toStdString());
        // QFileInfo caches what it reads, so it is created only after the times were set.
        const QFileInfo info(path);
        EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), newYear2014);
        EXPECT_EQ(info.lastRead().toSecsSinceEpoch(), newYear2014);
    }

    // Zero and negative times are ignored, so the time set before must still be there.
    SetFileTimes(file, 0);
    SetFileTimes(file, -5);
    EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), newYear2014);

    SetFileTimes(Path(u"missing"_s), newYear2014); // ignored
    EXPECT_FALSE(QFileInfo::exists(Path(u"missing"_s)));
}

} // namespace
