// kestrel-cli run again on the same account: the album folder's archive keeps
// every picture exactly once with its bytes, whether new posts came, a file
// was removed, a post is pinned above newer ones, or another run writes into
// the same folder at the same moment.
#include "CliFixture.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

using mediapage::Picture;
using namespace Qt::StringLiterals;

namespace e2e {
namespace {

const QList<mediapage::ST_ITEM> THREE = {Picture(u"301_7"_s, u"Sunset"_s),
                                         Picture(u"302_7"_s, u"Beach"_s),
                                         Picture(u"303_7"_s, u"Sunset"_s)};

class CliArchiveTest : public CliTest {
protected:
    // The picture files of a folder and their bytes (not the marker).
    static QMap<QString, QByteArray> Pictures(const QString& folder) {
        QMap<QString, QByteArray> pictures;
        for (const QString& name : Files(folder)) {
            if (name != u"pic.zub"_s)
                pictures.insert(name, testsupport::ReadAll(folder + u'/' + name));
        }
        return pictures;
    }
    static QString Output(const ST_CLIRESULT& result) { return result.Out() + result.Err(); }
    // Rows of the folder's archive.
    static int ArchivedRows(const QString& folder) {
        int rows = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-archive"_s);
            db.setDatabaseName(folder + u"/.kestrel/archive.db"_s);
            if (db.open()) {
                QSqlQuery query(u"SELECT COUNT(*) FROM pictures"_s, db);
                rows = query.next() ? query.value(0).toInt() : -1;
            }
        }
        QSqlDatabase::removeDatabase(u"test-archive"_s);
        return rows;
    }
    const QStringList noPrefix = {u"--prefix"_s, QString()};
};

TEST_F(CliArchiveTest, ARerunKeepsEveryPictureOnceWithOrWithoutANewPost) {
    ServeAccount(THREE);
    const ST_CLIRESULT first = Run(noPrefix);
    ASSERT_EQ(first.exitCode, 0) << first.Err().toStdString();
    const QMap<QString, QByteArray> before = Pictures(AlbumFolder());
    ASSERT_EQ(before.keys(), (QStringList{u"Beach.jpg"_s, u"Sunset(1).jpg"_s, u"Sunset.jpg"_s}));

    // Nothing new: nothing fetched, nothing written, nothing failed.
    server.ClearRequests();
    const ST_CLIRESULT same = Run(noPrefix);
    EXPECT_EQ(same.exitCode, 0) << same.Err().toStdString();
    EXPECT_TRUE(Output(same).contains(u"已下载 0 张，失败 0 张，已有 3 张"_s))
        << Output(same).toStdString();
    EXPECT_EQ(PictureRequests(), 0);
    EXPECT_EQ(Pictures(AlbumFolder()), before);

    // One new post on top: only it is fetched, under a name of its own.
    QList<mediapage::ST_ITEM> withNew = THREE;
    withNew.prepend(Picture(u"304_7"_s, u"Sunset"_s));
    ServeAccount(withNew);
    server.ClearRequests();
    const ST_CLIRESULT newer = Run(noPrefix);
    EXPECT_EQ(newer.exitCode, 0) << newer.Err().toStdString();
    EXPECT_TRUE(Output(newer).contains(u"已下载 1 张，失败 0 张，已有 3 张"_s))
        << Output(newer).toStdString();
    EXPECT_EQ(PictureRequests(), 1);
    QMap<QString, QByteArray> expected = before;
    expected.insert(u"Sunset(2).jpg"_s, PictureBytes(u"304_7"_s));
    EXPECT_EQ(Pictures(AlbumFolder()), expected);
    EXPECT_EQ(ArchivedRows(AlbumFolder()), 4);
}

// The fast update with number names: the new post's "1" never lands on the
// previous run's newest picture.
TEST_F(CliArchiveTest, AFastUpdateWithNumberNamesKeepsTheOldPictures) {
    const QStringList options = {u"--naming"_s, u"seq"_s, u"--skip-downloaded"_s, u"--prefix"_s,
                                 QString()};
    ServeAccount(THREE);
    ASSERT_EQ(Run(options).exitCode, 0);
    const QMap<QString, QByteArray> before = Pictures(AlbumFolder());

    QList<mediapage::ST_ITEM> withNew = THREE;
    withNew.prepend(Picture(u"304_7"_s, u"New"_s));
    ServeAccount(withNew);
    server.ClearRequests();
    const ST_CLIRESULT result = Run(options);

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 1);
    QMap<QString, QByteArray> expected = before;
    expected.insert(u"1(1).jpg"_s, PictureBytes(u"304_7"_s));
    EXPECT_EQ(Pictures(AlbumFolder()), expected);
}

TEST_F(CliArchiveTest, APictureWhoseFileWasRemovedIsDownloadedAgainUnderItsName) {
    ServeAccount(THREE);
    ASSERT_EQ(Run(noPrefix).exitCode, 0);
    const QMap<QString, QByteArray> before = Pictures(AlbumFolder());
    ASSERT_TRUE(QFile::remove(AlbumFolder() + u"Beach.jpg"_s));

    server.ClearRequests();
    const ST_CLIRESULT result = Run(noPrefix);

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_TRUE(Output(result).contains(u"已下载 1 张，失败 0 张，已有 2 张"_s))
        << Output(result).toStdString();
    EXPECT_EQ(PictureRequests(), 1);
    EXPECT_EQ(Pictures(AlbumFolder()), before);
    EXPECT_EQ(ArchivedRows(AlbumFolder()), 3);
}

// A folder of an earlier version: no archive, only the marker. Its newest
// picture is known by the marker; the others are never replaced.
TEST_F(CliArchiveTest, AFolderFromBeforeTheArchiveIsReadAsItIs) {
    ServeAccount(THREE);
    ASSERT_EQ(Run(noPrefix + QStringList{u"--no-archive"_s}).exitCode, 0);
    ASSERT_FALSE(QFileInfo::exists(AlbumFolder() + u".kestrel"_s));
    const QMap<QString, QByteArray> before = Pictures(AlbumFolder());

    server.ClearRequests();
    const ST_CLIRESULT result = Run(noPrefix);

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 2);
    EXPECT_TRUE(Output(result).contains(u"已有 1 张"_s)) << Output(result).toStdString();
    const QMap<QString, QByteArray> after = Pictures(AlbumFolder());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(after.size(), 5);

    // From now on the archive knows them all.
    server.ClearRequests();
    EXPECT_EQ(Run(noPrefix).exitCode, 0);
    EXPECT_EQ(PictureRequests(), 0);
}

// A post pinned above newer ones never ends a fast update, and never becomes
// the marker.
TEST_F(CliArchiveTest, APinnedOldPostDoesNotHideTheNewPostBehindIt) {
    const auto page = [](const QList<mediapage::ST_ITEM>& items) {
        QByteArray json = mediapage::Page(items);
        // The legacy page's sign of a pinned item, on the first item.
        const qsizetype type = json.indexOf("\"type\":\"image\"");
        return json.insert(type, "\"pinned_for_users\":[{\"id\":\"4242\"}],");
    };
    const mediapage::ST_ITEM pinned = Picture(u"290_7"_s, u"Pinned"_s);
    QList<mediapage::ST_ITEM> items = THREE;
    items.prepend(pinned);
    for (const mediapage::ST_ITEM& item : items + QList{Picture(u"304_7"_s, u"New"_s)})
        ServePicture(item.id, PictureReply(item.id));
    server.Serve("/acct", testsupport::HttpReply::Text(page(items)));
    server.Serve("/acct/media", testsupport::HttpReply::Text(mediapage::EndPage()));
    const QStringList options = noPrefix + QStringList{u"--skip-downloaded"_s};
    ASSERT_EQ(Run(options).exitCode, 0);
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + u"pic.zub"_s),
              PictureAddress(u"301_7"_s).toLatin1());

    items.insert(1, Picture(u"304_7"_s, u"New"_s));
    server.Serve("/acct", testsupport::HttpReply::Text(page(items)));
    server.ClearRequests();
    const ST_CLIRESULT result = Run(options);

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 1);
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + u"New.jpg"_s), PictureBytes(u"304_7"_s));
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + u"pic.zub"_s),
              PictureAddress(u"304_7"_s).toLatin1());
    EXPECT_EQ(Pictures(AlbumFolder()).size(), 5);
}

// Two runs at once into one folder: every picture once on disk and once in
// the archive, whichever run wrote it, and no file of the other replaced.
TEST_F(CliArchiveTest, TwoRunsAtOnceKeepEveryPictureOnce) {
    QList<mediapage::ST_ITEM> items;
    for (int i = 1; i <= 6; ++i)
        items.append(Picture(u"4%1_7"_s.arg(i), u"Same"_s));
    ServePages(items);
    for (const mediapage::ST_ITEM& item : items)
        ServePicture(item.id, PictureReply(item.id).DelayHead(30));
    const QStringList options = noPrefix + QStringList{u"--folder"_s, u"none"_s};

    const std::unique_ptr<QProcess> one = StartCli(Args(options));
    const std::unique_ptr<QProcess> two = StartCli(Args(options));
    const ST_CLIRESULT first = Finish(*one, 20000);
    const ST_CLIRESULT second = Finish(*two, 20000);

    EXPECT_EQ(first.exitCode, 0) << first.Err().toStdString();
    EXPECT_EQ(second.exitCode, 0) << second.Err().toStdString();
    const QMap<QString, QByteArray> pictures = Pictures(save);
    EXPECT_EQ(pictures.size(), 6) << pictures.keys().join(u',').toStdString();
    for (const mediapage::ST_ITEM& item : items)
        EXPECT_EQ(pictures.values().count(PictureBytes(item.id)), 1) << item.id.toStdString();
    EXPECT_EQ(ArchivedRows(save), 6);
}

} // namespace
} // namespace e2e
