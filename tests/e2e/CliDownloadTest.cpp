// kestrel-cli downloading accounts from the loopback server: names, bytes,
// folders, list files, the previous-run marker and the post-processing steps.
#include "CliFixture.h"

#include <QDateTime>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <thread>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

// Each UTF-16 code unit goes out low byte first, so 日 (U+65E5) becomes E5 65. No byte order mark
// is added, so a caller comparing a whole file puts FF FE in front itself.
QByteArray Utf16LE(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

// The order and the captions matter to several cases: 201_4 comes first and so ends up in the
// marker file, 203_4 has no caption and takes the account's name, and 204_4 repeats a caption to
// force a numbered name. Cases that expect five files count these four and the marker.
const QList<mediapage::ST_ITEM> FOUR_PICTURES = {
    Picture(QStringLiteral("201_4"), QStringLiteral("Sunset")),
    Picture(QStringLiteral("202_4"), QStringLiteral("日落")),
    Picture(QStringLiteral("203_4"), QString()),
    Picture(QStringLiteral("204_4"), QStringLiteral("Sunset")),
};

TEST_F(CliTest, WritesEveryPictureUnderItsCaptionWithTheServedBytes) {
    ServeAccount(FOUR_PICTURES);

    // An empty prefix leaves the bare caption as the file name; without the option the names start
    // with their place in the listing, as in "1) a.jpg".
    const ST_CLIRESULT result = Run({QStringLiteral("--prefix"), QString()});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // Files() sorts by character code, so "(" comes before ".", capitals before small letters, and
    // the Chinese name last.
    EXPECT_EQ(Files(AlbumFolder()),
              (QStringList{QStringLiteral("Sunset(1).jpg"), QStringLiteral("Sunset.jpg"),
                           QStringLiteral("acct.jpg"), QStringLiteral("pic.zub"),
                           QStringLiteral("日落.jpg")}));
    // These names are in page order, not sorted, because the loop pairs each index with the same
    // index of FOUR_PICTURES.
    const QStringList names = {QStringLiteral("Sunset.jpg"), QStringLiteral("日落.jpg"),
                               QStringLiteral("acct.jpg"), QStringLiteral("Sunset(1).jpg")};
    for (int i = 0; i < names.size(); ++i) {
        // The served bytes repeat the picture's id, so two pictures saved under each other's names
        // would fail here although the list of names still matched.
        EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + names.at(i)),
                  PictureBytes(FOUR_PICTURES.at(i).id))
            << names.at(i).toStdString();
    }
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("201_4")).toLatin1());
    EXPECT_TRUE(PartFiles().isEmpty());
}

// As the peers take them: a bare account name, with or without its "@", and
// an address without its scheme.
TEST_F(CliTest, AnAccountNameOrAnAddressWithoutSchemeIsThatAccount) {
    ServeAccount(FOUR_PICTURES);
    for (const QString& address : {QStringLiteral("acct"), QStringLiteral("@acct"),
                                   QStringLiteral("www.instagram.com/acct/")}) {
        SCOPED_TRACE(address.toStdString());
        // The album's archive lies inside the save folder, so this makes every round start as a
        // first run. Otherwise files left by the round before could satisfy the count below.
        QDir(save).removeRecursively();

        const ST_CLIRESULT result = Run({}, {address});

        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        EXPECT_EQ(Files(AlbumFolder()).size(), 5); // four pictures and the marker
    }
}

TEST_F(CliTest, CaptionsThatLookLikePathsStayInsideTheAlbumFolder) {
    // The three captions imitate a drive path, a climb to the parent folders and an absolute path.
    ServeAccount({Picture(QStringLiteral("1_1"), QStringLiteral("C:\\kestrel\\outside")),
                  Picture(QStringLiteral("2_1"), QStringLiteral("../../outside")),
                  Picture(QStringLiteral("3_1"), QStringLiteral("/tmp/outside"))});

    const ST_CLIRESULT result = Run();

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // Three pictures and the marker. The count also covers "/tmp/outside": a file written there
    // would not show under the case's folder, but it would be missing here.
    EXPECT_EQ(Files(AlbumFolder()).size(), 4);
    // And the album folder's own archive.
    QStringList expected = {QStringLiteral("save"), QStringLiteral("save/acct"),
                            QStringLiteral("save/acct/.kestrel"),
                            QStringLiteral("save/acct/.kestrel/archive.db")};
    // The cleaned names are read from the folder rather than spelled out, so the case fixes where
    // files may be, not how a caption is rewritten. From save/acct, "../../outside" would land
    // beside the save folder, where AllEntries() would list it.
    for (const QString& name : Files(AlbumFolder()))
        expected.append(QStringLiteral("save/acct/") + name);
    expected.sort();
    EXPECT_EQ(AllEntries(), expected);
}

TEST_F(CliTest, FolderNoneSavesStraightIntoTheSaveFolder) {
    ServeAccount(FOUR_PICTURES);

    const ST_CLIRESULT result = Run({QStringLiteral("--folder"), QStringLiteral("none")});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Files(save).size(), 5); // four pictures and the marker
    // The pictures and the marker move up together, and the album folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder()));
    EXPECT_EQ(testsupport::ReadAll(save + QStringLiteral("/pic.zub")),
              PictureAddress(QStringLiteral("201_4")).toLatin1());
}

TEST_F(CliTest, ListOnlyWritesGbkLinesAndFetchesNoPicture) {
    mediapage::ST_ITEM chinese = Picture(QStringLiteral("2_1"), QStringLiteral("b"));
    chinese.standard = mediapage::ServiceAddress(QStringLiteral("图_1.jpg"));
    // Addresses are not unescaped beyond their slashes: the character stands
    // in the page as UTF-8.
    QByteArray page =
        mediapage::Page({Picture(QStringLiteral("1_1"), QStringLiteral("a")), chinese});
    page.replace("\\u56fe", QStringLiteral("图").toUtf8());
    // Both routes are set by hand, as ServePages() would build the page again and lose the
    // replaced character.
    server.Serve("/acct", HttpReply::Text(page));
    server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));

    const ST_CLIRESULT result = Run({QStringLiteral("--list-only")});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    const QByteArray base = "http://" + host.toLatin1() + "/hphotos-ak-xaf1/t51.2885-15/";
    // The lines follow page order, end in CR LF and carry the rewritten address on the photo host,
    // not the one that stood in the page.
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("acct.lst")),
              QByteArray(base + "1_1.jpg\r\n" + base + "\xCD\xBC_1.jpg\r\n")); // 图 in GBK
    EXPECT_EQ(Files(AlbumFolder()), QStringList{QStringLiteral("acct.lst")});
    EXPECT_EQ(PictureRequests(), 0);
}

TEST_F(CliTest, OriginalNamesFileHoldsEveryCaptionAsUtf16Lines) {
    ServeAccount(FOUR_PICTURES);
    // This replaces the good reply ServeAccount() has just set for the same path, which makes the
    // run exit with 1.
    ServePicture(QStringLiteral("203_4"), HttpReply::Text("gone", 404)); // listed all the same

    const ST_CLIRESULT result = Run({QStringLiteral("--original-names")});

    EXPECT_EQ(result.exitCode, 1);
    // The file holds captions, not file names: the second "Sunset" has no "(1)", and the picture
    // without a caption appears as "acct".
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("acct.txt")),
              "\xFF\xFE" + Utf16LE(QStringLiteral("Sunset\r\n日落\r\nacct\r\nSunset\r\n")));
}

TEST_F(CliTest, SkipDownloadedStopsAtThePictureTheLastRunBeganWith) {
    ServeAccount(FOUR_PICTURES);
    ASSERT_EQ(Run().exitCode, 0);
    const QStringList firstRun = Files(AlbumFolder());

    // The first run's requests are dropped, so the counts below belong to the second run alone.
    server.ClearRequests();
    const ST_CLIRESULT nothingNew = Run({QStringLiteral("--skip-downloaded")});
    EXPECT_EQ(nothingNew.exitCode, 0) << nothingNew.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 0);
    // The marker names the first picture on the page, so the listing ends there and /acct/media is
    // not asked for. The zero picture requests alone would not show that the listing stopped.
    EXPECT_EQ(server.RequestCount(), 1); // the first page only
    EXPECT_EQ(Files(AlbumFolder()), firstRun);

    QList<mediapage::ST_ITEM> withNew = FOUR_PICTURES;
    // Prepending puts the new picture where the page lists the newest; the list is a copy, so
    // FOUR_PICTURES stays as it was.
    withNew.prepend(Picture(QStringLiteral("205_4"), QStringLiteral("Newest")));
    ServeAccount(withNew);
    server.ClearRequests();
    const ST_CLIRESULT oneNew = Run({QStringLiteral("--skip-downloaded")});
    EXPECT_EQ(oneNew.exitCode, 0) << oneNew.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 1);
    // Numbering starts again at 1 for the new picture, and the marker then moves on to it, ready
    // for the next run.
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("1) Newest.jpg")),
              PictureBytes(QStringLiteral("205_4")));
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("205_4")).toLatin1());
}

TEST_F(CliTest, FixFormatAndFixOrderAfterTheDownload) {
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_1"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_1"), QStringLiteral("b")),
                                             Picture(QStringLiteral("3_1"), QStringLiteral("c"))};
    ServeAccount(items);
    // The address still ends in .jpg while the body starts with the PNG signature, so the .png
    // name expected below has to come from --fix-format.
    ServePicture(
        QStringLiteral("1_1"),
        HttpReply::Text(QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(3000, 'p'), 200, "image/png"));
    // Whole seconds on both sides, so a file written within this same second still passes the
    // lower bound.
    const qint64 before = QDateTime::currentSecsSinceEpoch();

    const ST_CLIRESULT result =
        Run({QStringLiteral("--fix-format"), QStringLiteral("--fix-order")});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Files(AlbumFolder()),
              (QStringList{QStringLiteral("1) a.png"), QStringLiteral("2) b.jpg"),
                           QStringLiteral("3) c.jpg"), QStringLiteral("pic.zub")}));
    const auto modified = [&](const char* name) {
        return QFileInfo(AlbumFolder() + QString::fromUtf8(name)).lastModified().toSecsSinceEpoch();
    };
    const qint64 first = modified("1) a.png");
    EXPECT_GE(first, before);
    EXPECT_LE(first, QDateTime::currentSecsSinceEpoch());
    // Each later picture is set 60 seconds before the one ahead of it: T, T - 60, T - 120. Sorting
    // by time, newest first, then gives the page order.
    EXPECT_EQ(modified("2) b.jpg"), first - 60);
    EXPECT_EQ(modified("3) c.jpg"), first - 120);
}

TEST_F(CliTest, SizeLimitsAndErrorStatusesWriteNoFileAndExitOne) {
    const QList<mediapage::ST_ITEM> items = {
        Picture(QStringLiteral("1_1"), QStringLiteral("small")),
        Picture(QStringLiteral("2_1"), QStringLiteral("large")),
        Picture(QStringLiteral("3_1"), QStringLiteral("gone"))};
    ServePages(items);
    ServePicture(QStringLiteral("1_1"), PictureReply(QStringLiteral("1_1"), 3 * 1024));
    ServePicture(QStringLiteral("2_1"), PictureReply(QStringLiteral("2_1"), 8 * 1024));
    // The error body is 9000 bytes, above the 5 KB minimum, so in the first round only its status
    // can keep it from being saved.
    ServePicture(QStringLiteral("3_1"), HttpReply::Text(QByteArray(9000, 'e'), 404));

    struct LimitCase {
        QStringList options;
        QStringList files;
        int exitCode;
    };
    // The 404 makes every round exit with 1. Zero for both limits means no limit, so 3 KB and 8 KB
    // are both kept. "large" keeps its "2) " even when "small" is left out.
    const LimitCase cases[] = {
        {{QStringLiteral("--min-kb"), QStringLiteral("5")}, {QStringLiteral("2) large.jpg")}, 1},
        {{QStringLiteral("--max-kb"), QStringLiteral("4")}, {QStringLiteral("1) small.jpg")}, 1},
        {{QStringLiteral("--min-kb"), QStringLiteral("0"), QStringLiteral("--max-kb"),
          QStringLiteral("0")},
         {QStringLiteral("1) small.jpg"), QStringLiteral("2) large.jpg")},
         1},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        QDir(save).removeRecursively();
        const ST_CLIRESULT result = Run(c.options);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.Err().toStdString();
        QStringList pictures = Files(AlbumFolder());
        // The marker is taken out of the list, so these rounds say nothing about whether it is
        // written.
        pictures.removeAll(QStringLiteral("pic.zub"));
        EXPECT_EQ(pictures, c.files);
        EXPECT_TRUE(PartFiles().isEmpty());
    }
}

TEST_F(CliTest, PicturesTheSizeLimitsLeaveOutAreSkippedAndExitZero) {
    const QList<mediapage::ST_ITEM> items = {
        Picture(QStringLiteral("1_1"), QStringLiteral("small")),
        Picture(QStringLiteral("2_1"), QStringLiteral("large"))};
    ServePages(items);
    ServePicture(QStringLiteral("1_1"), PictureReply(QStringLiteral("1_1"), 3 * 1024));
    ServePicture(QStringLiteral("2_1"), PictureReply(QStringLiteral("2_1"), 8 * 1024));

    const ST_CLIRESULT result = Run({QStringLiteral("--min-kb"), QStringLiteral("5")});
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // The text stops before the save folder's path, which differs on every run.
    EXPECT_TRUE(result.Err().contains(
        QStringLiteral("已下载 1 张，失败 0 张，跳过 1 张（超出大小限制），保存在")))
        << result.Err().toStdString();
}

TEST_F(CliTest, AtMostThreadsPicturesAreFetchedAtOnce) {
    QList<mediapage::ST_ITEM> items;
    for (int n = 1; n <= 6; ++n)
        items.append(Picture(QStringLiteral("%1_2").arg(n), QStringLiteral("p%1").arg(n)));
    ServePages(items);
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    // One handler answers for all six pictures, and it can run for several requests at once, hence
    // the atomic counters.
    server.ServePrefix("/hphotos-ak-xaf1/", [&](const testsupport::HttpRequest& request) {
        const int now = ++running;
        int seen = peak.load();
        // Raises the peak to this request's count without losing a higher one. When the exchange
        // fails, seen is reloaded: with now 2 and a peak another request has set to 3, the loop
        // simply ends.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        // Holding each reply keeps requests overlapping; quick replies could finish one by one and
        // leave the peak at 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Lowered before the reply leaves, so the client cannot start its next request while this
        // one is still counted, which could show a false 3.
        --running;
        return PictureReply(QString::fromLatin1(request.path));
    });

    const ST_CLIRESULT result = Run({QStringLiteral("--threads"), QStringLiteral("2")});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 6);
    // Exactly 2, so the case fails both when the limit is exceeded and when the pictures are
    // fetched one at a time.
    EXPECT_EQ(peak.load(), 2);
}

TEST_F(CliTest, CookiesFileIsSentToTheServer) {
    ServeAccount(FOUR_PICTURES);
    const QString cookies = profile + QStringLiteral("/cookies.txt");
    // The fields are separated by tabs. The host stands without its port, as cookies do not depend
    // on one, and the second FALSE lets the cookie travel over plain HTTP.
    ASSERT_TRUE(testsupport::WriteAll(
        cookies, "# Netscape HTTP Cookie File\n"
                 "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tsessionid\tabc123\n"));

    const ST_CLIRESULT result = Run({QStringLiteral("--cookies"), cookies});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // Without this check the loop would pass on an empty list. It covers the page requests as well
    // as the pictures.
    ASSERT_FALSE(server.Requests().isEmpty());
    for (const testsupport::HttpRequest& request : server.Requests())
        EXPECT_TRUE(request.Header("Cookie").contains("sessionid=abc123")) << request.target.data();
}

// A post address whose code cannot be one names no account: the account "p"
// is never listed and the run fails with the reason.
TEST_F(CliTest, PostAddressWithAWrongCodeFailsWithoutListing) {
    ServeAccount(FOUR_PICTURES);
    // An account "p" really is there to be listed, so taking the address for an account would
    // succeed and leave requests behind.
    server.Serve("/p", HttpReply::Text(mediapage::Page(FOUR_PICTURES)));
    const QString address = QStringLiteral("http://%1/p/abcd/").arg(host);
    const ST_CLIRESULT result = Run({}, {address});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(QString(result.Out() + result.Err()).contains(QStringLiteral("帖子地址无效")))
        << result.Out().toStdString();
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_TRUE(Files(save).isEmpty());
}

TEST_F(CliTest, ExtendedSettingsFileOfTheProfileNamesTheHosts) {
    ServeAccount(FOUR_PICTURES);
    ASSERT_TRUE(testsupport::WriteAll(
        profile + QStringLiteral("/下载器扩展设置.ini"),
        QStringLiteral("[Instagram]\n网站主机=%1\n图片主机=%1\n").arg(host).toUtf8()));

    // RunCli() is called directly because Run() adds --web-host and --photo-host, which would hide
    // whether the settings file was read.
    const ST_CLIRESULT result =
        RunCli({QStringLiteral("--profile"), profile, QStringLiteral("--save"), save,
                QStringLiteral("--quiet"), ACCOUNT_ADDRESS});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // All five files can only be there if both hosts came from the file, since the address itself
    // names the public site.
    EXPECT_EQ(Files(AlbumFolder()).size(), 5);
}

} // namespace
} // namespace e2e
