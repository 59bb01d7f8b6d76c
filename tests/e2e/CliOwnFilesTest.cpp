// kestrel-cli and the files of a save folder: a run never overwrites a picture
// it wrote itself, never names one it cannot place, and its clean-up never
// touches a file that only looks like one of its temporaries.
#include "CliFixture.h"

#include <QFileInfo>

using mediapage::Picture;
using namespace Qt::StringLiterals;

namespace e2e {
namespace {

// Ids run from 1 and every caption is the same, so names made from captions collide on purpose:
// Pictures("acct", 2) gives acct1_1 and acct2_1, both captioned Same. Tests call it again with the
// same arguments to get the ids back in listing order.
QList<mediapage::ST_ITEM> Pictures(const QString& prefix, int count) {
    QList<mediapage::ST_ITEM> items;
    for (int i = 1; i <= count; ++i)
        items.append(
            Picture(prefix + QString::number(i) + QStringLiteral("_1"), QStringLiteral("Same")));
    return items;
}

class CliOwnFilesTest : public CliTest {
protected:
    // Two accounts whose four pictures each would take the same names.
    void ServeTwoAccounts() {
        // The account name is both the page path and the id prefix, so the two accounts share
        // captions but no picture id. A file holding the other account's picture is therefore
        // noticed.
        for (const QString& account : {QStringLiteral("acct"), QStringLiteral("other")}) {
            const QList<mediapage::ST_ITEM> items = Pictures(account, 4);
            ServePages(items, account.toLatin1());
            for (const mediapage::ST_ITEM& item : items)
                ServePicture(item.id, PictureReply(item.id));
        }
    }
    // The order matters: the album listed first takes the plain names, and the expected names
    // below rely on acct coming before other.
    const QStringList twoAddresses = {ACCOUNT_ADDRESS,
                                      QStringLiteral("http://www.instagram.com/other")};
};

TEST_F(CliOwnFilesTest, AlbumsSharingAFolderNeverOverwriteEachOther) {
    ServeTwoAccounts();
    // With seq the numbers restart for each album, so only the second album collides and 1.jpg
    // becomes 1(1).jpg. With desc all eight pictures want Same.jpg, so the suffix climbs to (7)
    // across both albums. The names stand in download-list order, matching the ids built below.
    const struct {
        const char* naming;
        QStringList names;
    } cases[] = {
        {"seq",
         {u"1.jpg"_s, u"2.jpg"_s, u"3.jpg"_s, u"4.jpg"_s, u"1(1).jpg"_s, u"2(1).jpg"_s,
          u"3(1).jpg"_s, u"4(1).jpg"_s}},
        {"desc",
         {u"Same.jpg"_s, u"Same(1).jpg"_s, u"Same(2).jpg"_s, u"Same(3).jpg"_s, u"Same(4).jpg"_s,
          u"Same(5).jpg"_s, u"Same(6).jpg"_s, u"Same(7).jpg"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naming);
        // Files left by the previous naming case would take names and shift the suffixes of this
        // one.
        QDir(save).removeRecursively();
        const ST_CLIRESULT result =
            Run({QStringLiteral("--folder"), QStringLiteral("none"), QStringLiteral("--naming"),
                 QString::fromLatin1(c.naming), QStringLiteral("--prefix"), QString()},
                twoAddresses);

        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        // The summary may arrive on either stream, so both are searched.
        EXPECT_TRUE(result.Out().contains(QStringLiteral("已下载 8 张")) ||
                    result.Err().contains(QStringLiteral("已下载 8 张")))
            << result.Out().toStdString();
        // Every picture on disk, each with its own bytes, in listing order.
        QStringList ids;
        // Index 4 is other1_1, the first picture of the second album, expected in 1(1).jpg for seq
        // and in Same(4).jpg for desc.
        for (const QString& account : {QStringLiteral("acct"), QStringLiteral("other")})
            for (const mediapage::ST_ITEM& item : Pictures(account, 4))
                ids.append(item.id);
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(testsupport::ReadAll(save + u'/' + c.names.at(i)), PictureBytes(ids.at(i)))
                << c.names.at(i).toStdString();
        // The exact count also catches an extra copy saved under a name the list does not expect.
        EXPECT_EQ(Files(save).size(), 9); // and the marker
    }
}

// Files the run did not write keep their bytes whoever wrote them: the user's
// own file of a picture's name, and an earlier run's pictures of another
// account in the same folder (--folder none).
TEST_F(CliOwnFilesTest, FilesOfTheUserAndOfEarlierRunsAreNeverReplaced) {
    ServeTwoAccounts();
    ASSERT_TRUE(QDir().mkpath(save));
    // The plain name is taken before the first run, so the suffixes start at (1).
    ASSERT_TRUE(testsupport::WriteAll(save + u"/Same.jpg"_s, "the user's holiday"_ba));
    const QStringList options = {u"--folder"_s, u"none"_s, u"--prefix"_s, QString()};

    const ST_CLIRESULT alpha = Run(options);
    // This separate run finds Same.jpg and Same(1).jpg to Same(4).jpg already on disk and has to
    // continue from there.
    const ST_CLIRESULT beta = Run(options, {twoAddresses.at(1)});

    EXPECT_EQ(alpha.exitCode, 0) << alpha.Err().toStdString();
    EXPECT_EQ(beta.exitCode, 0) << beta.Err().toStdString();
    EXPECT_EQ(testsupport::ReadAll(save + u"/Same.jpg"_s), "the user's holiday"_ba);
    QStringList ids;
    for (const QString& account : {u"acct"_s, u"other"_s})
        for (const mediapage::ST_ITEM& item : Pictures(account, 4))
            ids.append(item.id);
    // Ids 0 to 3 are the first run's, in Same(1) to Same(4); ids 4 to 7 are the second run's, in
    // Same(5) to Same(8).
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = u"Same(%1).jpg"_s.arg(i + 1);
        EXPECT_EQ(testsupport::ReadAll(save + u'/' + name), PictureBytes(ids.at(i)))
            << name.toStdString();
    }
}

// Captions that differ only in a lone surrogate are different names in the
// run's list; on disk each would be U+FFFD. Every picture keeps a file.
TEST_F(CliOwnFilesTest, CaptionsThatDifferInALoneSurrogateKeepAFileEach) {
    // Two high surrogates, a low one and a real U+FFFD could all end as the same name on disk,
    // while the last caption has no such character.
    const QString captions[] = {QString(QChar(0xD800)) + u"same"_s,
                                QString(QChar(0xDBFF)) + u"same"_s,
                                QString(QChar(0xDC00)) + u"same"_s, u"\uFFFDsame"_s, u"same"_s};
    QList<mediapage::ST_ITEM> items;
    for (int i = 0; i < 5; ++i)
        items.append(Picture(QString::number(i + 1) + u"_1"_s, captions[i]));
    ServeAccount(items);

    const ST_CLIRESULT result = Run({u"--folder"_s, u"none"_s, u"--prefix"_s, QString()});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    QStringList pictures = Files(save);
    // The marker is not a picture and would make the count six.
    pictures.removeAll(u"pic.zub"_s);
    EXPECT_EQ(pictures.size(), 5) << pictures.join(u',').toStdString();
    // The names chosen are left open. Five files and the bytes of each picture among them show
    // that none replaced another.
    QList<QByteArray> bodies;
    for (const QString& name : pictures)
        bodies.append(testsupport::ReadAll(save + u'/' + name));
    for (const mediapage::ST_ITEM& item : items)
        EXPECT_TRUE(bodies.contains(PictureBytes(item.id))) << item.id.toStdString();
}

TEST_F(CliOwnFilesTest, ASaveFolderWithoutRoomForANameRefusesTheAlbum) {
    ServeAccount(Pictures(QStringLiteral("acct"), 2));
    save = rootDir.path();
    // Adds folders of at most 60 characters, short enough for a file system's limit on one name,
    // until the whole path is 252 or 253 long. From 100 it goes to 161, 222 and then 253, the
    // slash coming on top of the 30 letters still lacking.
    while (save.size() < 252)
        save += QStringLiteral("/") + QString(std::min<qsizetype>(60, 252 - save.size()), u'd');
    // The folder has to exist, so that the refusal comes from the room left for file names and not
    // from a failed mkpath.
    ASSERT_TRUE(QDir().mkpath(save));

    const ST_CLIRESULT result = Run({QStringLiteral("--folder"), QStringLiteral("none")});

    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(result.Out().contains(QStringLiteral("保存路径过长")) ||
                result.Err().contains(QStringLiteral("保存路径过长")))
        << result.Out().toStdString() << result.Err().toStdString();
    EXPECT_TRUE(Files(save).isEmpty()) << Files(save).join(u',').toStdString();
    // No picture was asked for, so the album is refused before any download starts.
    EXPECT_EQ(PictureRequests(), 0);
}

TEST_F(CliOwnFilesTest, CleanUpKeepsFilesThatOnlyLookLikeTemporaries) {
    // Both captions contain the text of a temporary's name. The second becomes a file without its
    // leading dot, as the list of expected names below shows.
    ServeAccount(
        {Picture(QStringLiteral("1_1"), QStringLiteral("holiday.kestrel-part-x")),
         Picture(QStringLiteral("2_1"), QStringLiteral(".kestrel-save-0123456789abcdef"))});
    ASSERT_TRUE(QDir().mkpath(save));
    const QString thesis = save + QStringLiteral("/thesis.kestrel-save-final.docx");
    ASSERT_TRUE(testsupport::WriteAll(thesis, "years of work"_ba));
    // A true temporary, with leading dot and sixteen hex digits. Without it the test would pass
    // even if nothing were ever cleaned up.
    const QString leftover = save + QStringLiteral("/.kestrel-part-00000000000000ff");
    ASSERT_TRUE(testsupport::WriteAll(leftover, "half a picture"_ba));
    const QStringList options = {QStringLiteral("--folder"), QStringLiteral("none"),
                                 QStringLiteral("--prefix"), QString()};

    // The second run starts with the first run's pictures in the folder, so its clean-up has to
    // spare those as well.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const ST_CLIRESULT result = Run(options);
        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        const QStringList files = Files(save);
        for (const char* name : {"holiday.kestrel-part-x.jpg", "kestrel-save-0123456789abcdef.jpg",
                                 "pic.zub", "thesis.kestrel-save-final.docx"})
            EXPECT_TRUE(files.contains(QLatin1StringView(name))) << name;
        EXPECT_FALSE(files.contains(QStringLiteral(".kestrel-part-00000000000000ff")));
    }
    EXPECT_EQ(testsupport::ReadAll(thesis), "years of work"_ba);
}

} // namespace
} // namespace e2e
