#include "download/PostProcessing.h"
#include "download/PictureList.h"
#include "download/PreviousMarker.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PostProcessingTest : public ::testing::Test {
protected:
    // The fix functions receive just the list, so its folder must be set before they can find the
    // files.
    void SetUp() override { list_.SetFolder(Folder()); }

    // The trailing separator is required: PathOf and the tests append file names directly to this
    // string.
    QString Folder() const { return QDir::toNativeSeparators(dir_.path()) + QDir::separator(); }
    QString PathOf(const QString& name) const { return Folder() + name; }

    // Adds a picture to the list and, when content is given, its file.
    void AddPicture(const QString& name, const QByteArray* content) {
        // Entries are appended in call order, so a test's first AddPicture is index 0. A null
        // content leaves the entry without a file.
        list_.Append(u"http://127.0.0.1/"_s + name, name, QString());
        if (content != nullptr) {
            ASSERT_TRUE(testsupport::WriteAll(PathOf(name), *content));
        }
    }

    QTemporaryDir dir_;
    CPictureList list_;
};

TEST_F(PostProcessingTest, DownloadListHoldsOneGbkLinePerAddress) {
    list_.Append(u"http://a/1.jpg"_s, u"1.jpg"_s, QString());
    list_.Append(u"http://a/中.jpg"_s, u"2.jpg"_s, QString());
    // This one entry holds two addresses separated by a line break, so three entries produce four
    // lines.
    list_.Append(u"http://a/3.jpg\r\nhttp://b/3.jpg"_s, u"3.jpg"_s, QString());
    const QString path = DownloadListPath(Folder(), u"album"_s);
    // The old file's 100 bytes exceed the 65 of the new list, so a write that failed to truncate
    // would leave a tail of x.
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray(100, 'x'))); // an older list is replaced

    ASSERT_TRUE(WriteDownloadList(path, list_));
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("http://a/1.jpg\r\nhttp://a/\xD6\xD0.jpg\r\n"
                                                     "http://a/3.jpg\r\nhttp://b/3.jpg\r\n"));
    // The list must be the folder's sole file, so no helper file may remain after writing.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{u"album.lst"_s});

    EXPECT_FALSE(WriteDownloadList(Folder() + u"missing/x.lst"_s, list_));
}

TEST_F(PostProcessingTest, OriginalNameFileIsUtf16WithMarkAtCreation) {
    const QString path = OriginalNamePath(Folder(), u"album"_s);
    ASSERT_TRUE(AppendOriginalName(path, u"Sunset"_s, true));
    ASSERT_TRUE(AppendOriginalName(path, u"日"_s, false));
    // The length is given because the text contains zero bytes: 2 for the mark, 12 for "Sunset", 2
    // for 日 and 4 for each of two line ends make 24. The second call adds no further mark.
    EXPECT_EQ(testsupport::ReadAll(path),
              QByteArray("\xFF\xFES\0u\0n\0s\0e\0t\0\r\0\n\0\xE5\x65\r\0\n\0", 24));

    ASSERT_TRUE(AppendOriginalName(path, u"x"_s, true)); // a new album starts over
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("\xFF\xFEx\0\r\0\n\0", 8));
}

TEST_F(PostProcessingTest, FixPictureFormatRenamesByContent) {
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray unknown("hello world");
    AddPicture(u"a.jpg"_s, &png);
    AddPicture(u"b.jpg"_s, &unknown);
    AddPicture(u"missing.jpg"_s, nullptr);
    AddPicture(u"c.jpg"_s, &png);
    ASSERT_TRUE(testsupport::WriteAll(PathOf(u"c.png"_s), "taken"));

    // A highlight's picture in its folder inside the album's keeps that folder.
    ASSERT_TRUE(QDir().mkpath(PathOf(u"Trip"_s)));
    const QString inFolder = u"Trip"_s + QDir::separator() + u"d.jpg"_s;
    AddPicture(inFolder, &png);

    FixPictureFormat(list_);

    EXPECT_EQ(list_.FileName(4), u"Trip"_s + QDir::separator() + u"d.png"_s);
    EXPECT_TRUE(QFileInfo::exists(PathOf(list_.FileName(4))));
    EXPECT_EQ(list_.FileName(0), u"a.png"_s);
    EXPECT_TRUE(QFileInfo::exists(PathOf(u"a.png"_s)));
    EXPECT_FALSE(QFileInfo::exists(PathOf(u"a.jpg"_s)));
    EXPECT_EQ(list_.FileName(1), u"b.jpg"_s);
    EXPECT_EQ(list_.FileName(2), u"missing.jpg"_s);
    // The target name is taken: the file and its list entry keep the old name.
    EXPECT_EQ(list_.FileName(3), u"c.jpg"_s);
    EXPECT_EQ(testsupport::ReadAll(PathOf(u"c.jpg"_s)), png);
}

TEST_F(PostProcessingTest, VideosTakeTheExtensionTheirBytesShow) {
    const QByteArray mp4("\0\0\0\x20"
                         "ftypisom\0\0\x02\0",
                         16);
    const QByteArray mov("\0\0\0\x14"
                         "ftypqt  \0\0\0\0",
                         16);
    const QByteArray heic("\0\0\0\x18"
                          "ftypheic\0\0\0\0",
                          16);
    const QByteArray webm("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\xF7\x81", 12);
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01", 12);
    AddPicture(u"a.jpg"_s, &mp4);
    AddPicture(u"b.jpg"_s, &mov);
    AddPicture(u"c.jpg"_s, &heic); // a still picture of the same family
    AddPicture(u"d.jpg"_s, &webm);
    AddPicture(u"e.mp4"_s, &jpeg); // the name's own video extension stays
    AddPicture(u"f.jpg"_s, &jpeg);
    AddPicture(u"missing.jpg"_s, nullptr);
    AddPicture(u"g.mp4"_s, &mp4); // this run's: never replaced
    AddPicture(u"g.jpg"_s, &mp4);
    ASSERT_TRUE(testsupport::WriteAll(PathOf(u"a.mp4"_s), "an earlier run's"));

    FixVideoExtensions(list_);

    QStringList names;
    for (int i = 0; i < list_.Count(); ++i)
        names.append(list_.FileName(i));
    // A file that stands at the new name (an earlier run's) is never replaced.
    EXPECT_EQ(names, (QStringList{u"a(1).mp4"_s, u"b.mov"_s, u"c.jpg"_s, u"d.webm"_s, u"e.mp4"_s,
                                  u"f.jpg"_s, u"missing.jpg"_s, u"g.mp4"_s, u"g(1).mp4"_s}));
    EXPECT_EQ(testsupport::ReadAll(PathOf(u"a(1).mp4"_s)), mp4);
    EXPECT_EQ(testsupport::ReadAll(PathOf(u"a.mp4"_s)), "an earlier run's");
    EXPECT_EQ(testsupport::ReadAll(PathOf(u"g.mp4"_s)), mp4);
    EXPECT_EQ(testsupport::ReadAll(PathOf(u"g(1).mp4"_s)), mp4);
    EXPECT_FALSE(QFileInfo::exists(PathOf(u"a.jpg"_s)));
    EXPECT_FALSE(QFileInfo::exists(PathOf(u"g.jpg"_s)));
}

TEST_F(PostProcessingTest, FixPictureOrderStepsBackAMinutePerPicture) {
    const QByteArray bytes("x");
    AddPicture(u"1.jpg"_s, &bytes);
    AddPicture(u"2.jpg"_s, nullptr); // failed download: skipped, still takes its minute
    AddPicture(u"3.jpg"_s, &bytes);
    AddPicture(u"4.jpg"_s, &bytes);
    const qint64 now = QDateTime::currentSecsSinceEpoch();

    FixPictureOrder(list_, now);

    // Entry i gets now minus 60 * i seconds, so index 2 gives 120 even though index 1 has no file.
    // The 0 marks that missing file and is not a time.
    const qint64 expected[] = {now, 0, now - 120, now - 180};
    for (int i = 0; i < 4; ++i) {
        const QFileInfo info(PathOf(list_.FileName(i)));
        if (expected[i] == 0) {
            EXPECT_FALSE(info.exists());
            continue;
        }
        EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), expected[i]) << i;
        EXPECT_EQ(info.lastRead().toSecsSinceEpoch(), expected[i]) << i;
    }
}

TEST_F(PostProcessingTest, PreviousMarkerIsReplacedAndReadWithoutLineEnd) {
    // The old value shows that reading without a marker file clears the output instead of leaving
    // it untouched.
    QString marker = u"stale"_s;
    ReadPreviousMarker(marker, Folder());
    EXPECT_EQ(marker, QString());

    ASSERT_TRUE(WritePreviousMarker(u"http://127.0.0.1/first.jpg"_s, Folder()));
    ASSERT_TRUE(WritePreviousMarker(u"http://127.0.0.1/second.jpg"_s, Folder()));
    EXPECT_EQ(testsupport::ReadAll(PreviousMarkerPath(Folder())),
              QByteArray("http://127.0.0.1/second.jpg"));
    ReadPreviousMarker(marker, Folder());
    EXPECT_EQ(marker, u"http://127.0.0.1/second.jpg"_s);

    // Reading stops at the first line end, with or without a carriage return, and drops what
    // follows, such as "next".
    for (const char* content : {"http://x/a.jpg\r\nnext", "http://x/a.jpg\n"}) {
        ASSERT_TRUE(testsupport::WriteAll(PreviousMarkerPath(Folder()), content));
        ReadPreviousMarker(marker, Folder());
        EXPECT_EQ(marker, u"http://x/a.jpg"_s) << content;
    }

    EXPECT_FALSE(WritePreviousMarker(u"x"_s, Folder() + u"missing"_s + QDir::separator()));
}

} // namespace
