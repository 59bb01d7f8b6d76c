// The controller without a window: the Get-list button lists an account from
// the loopback server and the download starts by itself, as in the window.
#include "app/KestrelController.h"
#include "sources/api/InstagramApiReader.h"

#include "FakeKestrelView.h"
#include "HttpTestServer.h"
#include "MediaPageBuilder.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "app/InstagramListing.h"
#include "net/CookieJar.h"
#include "sources/AlbumAddress.h"
#include "util/HiddenTexts.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

using mediapage::ST_ITEM;
using testsupport::HttpReply;

namespace {

// Typed as a user would type it. The settings written in SetUp put the loopback server in place of
// the site, so the album row shows server.Url("/acct") instead.
const QString ACCOUNT_ADDRESS = QStringLiteral("http://www.instagram.com/acct");
// Counted in bytes from the start of soft.dat, not in characters.
constexpr int ADDRESS_HISTORY_OFFSET = 11808;

// A small JPEG-looking body that differs for every picture.
QByteArray PictureBytes(const QString& id) {
    // Four leading bytes, then the id and a blank until 6000 is reached. "101_9" adds 6 bytes a
    // time, so its body ends at 6004 bytes. The id inside lets a test see which picture landed in
    // which file.
    QByteArray bytes("\xFF\xD8\xFF\xE0");
    while (bytes.size() < 6000)
        bytes += id.toLatin1() + ' ';
    return bytes;
}

// Reads UTF-16 text up to the first zero unit. There is no bounds check, so the caller must first
// make sure that the block has its full size.
QString FirstAddressInHistory(const QByteArray& block) {
    const auto* text =
        reinterpret_cast<const char16_t*>(block.constData() + ADDRESS_HISTORY_OFFSET);
    qsizetype length = 0;
    while (text[length] != 0)
        ++length;
    return QString::fromUtf16(text, length);
}

// Gives each test its own folders, server, view and controller. SetUp leaves the controller not
// ready; a test calls SetReady itself, because a click before that does nothing. Tests then read
// the recorded calls of the view, the requests the server saw and the files on disk.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The jar is one object for the whole process, so cookies of an earlier test would
        // otherwise go along with the requests of this one.
        CCookieJar::Instance().Clear();
        ASSERT_TRUE(startupDir.isValid() && saveDir.isValid());
        // Ends with a separator because file names are appended to it directly.
        startup = startupDir.path() + QDir::separator();
        // A subfolder that does not exist yet, so a test can remove it and start over without
        // touching the temporary folder itself.
        save = saveDir.path() + QStringLiteral("/pictures");
        // The web API that listing may fall back to is on loopback too.
        const QString host = QStringLiteral("127.0.0.1:%1").arg(server.Port());
        // All three %1 markers are filled by the one arg(host). The file has to be in place before
        // LoadSettings reads the folder.
        ASSERT_TRUE(testsupport::WriteAll(
            startup + QStringLiteral("下载器扩展设置.ini"),
            QStringLiteral("[Instagram]\n网站主机=%1\n图片主机=%1\n接口地址=http://%1\n")
                .arg(host)
                .toUtf8()));
        controller.LoadSettings(startup);
        controller.SetSavePathText(save);
    }

    // The account page holds the items, then the page without captions; every
    // picture is served at its rewritten address.
    void ServeAccount(const QString& account, const QList<ST_ITEM>& items, int pictureDelayMs = 0) {
        // Only the pictures are delayed; both pages answer at once. Some tests register a path
        // again after this call to put another answer in its place, so their Serve calls must come
        // later.
        const QByteArray path = '/' + account.toLatin1();
        server.Serve(path, HttpReply::Text(mediapage::Page(items)));
        server.Serve(path + "/media", HttpReply::Text(mediapage::EndPage()));
        for (const ST_ITEM& item : items) {
            server.Serve(PicturePath(item.id),
                         HttpReply::Text(PictureBytes(item.id), 200, "image/jpeg")
                             .DelayHead(pictureDelayMs));
        }
    }

    // The pages carry "/hphotos-xaf1/", while the reader asks for "/hphotos-ak-xaf1/". The server
    // knows only the rewritten form, so a picture whose address was not rewritten is not found.
    static QByteArray PicturePath(const QString& id) {
        return "/hphotos-ak-xaf1/t51.2885-15/" + id.toLatin1() + ".jpg";
    }
    // Also the text expected in the marker file pic.zub, which holds a full picture address.
    QString PictureAddress(const QString& id) const {
        return server.Url(PicturePath(id).constData());
    }
    // Counts requests, not different pictures: one that is asked for twice counts twice. Pages and
    // API calls have other paths and stay out.
    qsizetype PictureRequests() const {
        qsizetype count = 0;
        for (const testsupport::HttpRequest& request : server.Requests())
            count += request.path.startsWith("/hphotos-") ? 1 : 0;
        return count;
    }
    // Hidden files are included so that leftovers show up too. A folder that does not exist gives
    // an empty list.
    QStringList FilesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Returns while the work is still going on; call WaitForJobs before checking results, or act
    // in between to test a stop.
    void GetList(const QString& address = ACCOUNT_ADDRESS) {
        controller.SetAddressText(address);
        controller.OnGetListClicked();
    }

    QTemporaryDir startupDir;
    QTemporaryDir saveDir;
    QString startup;
    QString save;
    testsupport::HttpTestServer server;
    CFakeKestrelView view;
    CKestrelController controller{view}; // last: its jobs end before the rest goes
};

const QList<ST_ITEM> THREE_PICTURES = {
    mediapage::Picture(QStringLiteral("101_9"), QStringLiteral("Sunset")),
    mediapage::Picture(QStringLiteral("102_9"), QStringLiteral("日落")),
    mediapage::Picture(QStringLiteral("103_9"), QString()),
};

// Follows one click through the whole run: the row in the list, the texts shown, the order of the
// window's states, the files, the saved history and the counts.
TEST_F(ControllerTest, GetListListsTheAccountAndDownloadsItByItself) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    controller.SetReady();

    GetList();
    // Waits for the listing and also for the download that the listing starts.
    controller.WaitForJobs();

    const QString albumAddress = server.Url("/acct");
    EXPECT_EQ(view.CallsOf(QStringLiteral("AlbumAdded:")),
              QStringList{QStringLiteral("0:acct:") + albumAddress});
    const QStringList status = view.CallsOf(QStringLiteral("Status:"));
    EXPECT_TRUE(status.contains(QStringLiteral("获取相册列表完成，共1个")))
        << status.join(u'|').toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("正在下载第1/1个相册")));
    EXPECT_EQ(view.CallsOf(QStringLiteral("Group:")),
              (QStringList{QStringLiteral("相册列表"), QStringLiteral("相册列表(共1个)")}));
    const QStringList progress = view.CallsOf(QStringLiteral("Progress:"));
    EXPECT_TRUE(progress.contains(QStringLiteral("已下载3/3......")))
        << progress.join(u'|').toStdString();
    EXPECT_TRUE(view.CallsOf(QStringLiteral("Message:")).isEmpty());
    // The row learns its count after the listing, and its first picture as cover.
    const QString folder = save + QStringLiteral("/acct/");
    EXPECT_EQ(view.CallsOf(QStringLiteral("AlbumUpdated:")),
              (QStringList{
                  QStringLiteral("0:3:"),
                  QStringLiteral("0:3:") +
                      QUrl::fromLocalFile(folder + QStringLiteral("1) Sunset.jpg")).toString()}));

    // The window's states change in this order, and the closing question ends the run.
    const qsizetype beginList = view.IndexOf(QStringLiteral("BeginListUI"));
    const qsizetype endList = view.IndexOf(QStringLiteral("EndListUI:1"));
    const qsizetype beginDownload = view.IndexOf(QStringLiteral("BeginDownloadUI"));
    const qsizetype endDownload = view.IndexOf(QStringLiteral("EndDownloadUI"));
    // IndexOf gives -1 for a call that was not made. With the first index at least 0 and each
    // later one greater, the chain also proves that all these calls took place.
    EXPECT_GE(beginList, 0);
    EXPECT_LT(beginList, endList);
    EXPECT_LT(endList, view.IndexOf(QStringLiteral("AllAlbumsSelected")));
    EXPECT_LT(endList, beginDownload);
    EXPECT_LT(beginDownload, endDownload);
    // Without a configuration service there is no page to offer after the run.
    EXPECT_TRUE(view.CallsOf(QStringLiteral("Ask:")).isEmpty());
    EXPECT_TRUE(view.CallsOf(QStringLiteral("OpenUrl:")).isEmpty());

    // Pictures named by the default prefix "?2) " and their captions, each
    // holding what the server sent.
    EXPECT_EQ(FilesIn(folder),
              (QStringList{QStringLiteral("1) Sunset.jpg"), QStringLiteral("2) 日落.jpg"),
                           QStringLiteral("3) acct.jpg"), QStringLiteral("pic.zub")}));
    // The contents differ by id, so these checks catch pictures that were stored under each
    // other's names.
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("1) Sunset.jpg")),
              PictureBytes(QStringLiteral("101_9")));
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("2) 日落.jpg")),
              PictureBytes(QStringLiteral("102_9")));
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("3) acct.jpg")),
              PictureBytes(QStringLiteral("103_9")));
    // The marker holds the address of the newest picture, the first one listed. A later run that
    // skips downloaded pictures stops there.
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("101_9")).toLatin1());

    const QByteArray block = testsupport::ReadAll(startup + QStringLiteral("soft.dat"));
    // Must stop the test when it fails: FirstAddressInHistory reads at byte 11808 without checking
    // the size.
    ASSERT_EQ(block.size(), 19808);
    EXPECT_EQ(FirstAddressInHistory(block), ACCOUNT_ADDRESS);
    EXPECT_EQ(view.CallsOf(QStringLiteral("History:")), QStringList{ACCOUNT_ADDRESS});

    const ST_RUNSTATS stats = controller.LastRunStats();
    EXPECT_EQ(stats.albums, 1);
    EXPECT_EQ(stats.listed, 3);
    EXPECT_EQ(stats.written, 3);
    EXPECT_EQ(stats.failed, 0);
    EXPECT_FALSE(stats.stopped);
    // Both jobs have to be back to idle, or the next click on a button would be taken for a stop.
    EXPECT_EQ(controller.ListJobState(), LIST_IDLE);
    EXPECT_EQ(controller.DownloadJobState(), DOWNLOAD_IDLE);
}

TEST_F(ControllerTest, EndOfTheRunSaysTheDownloadIsFinished) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    controller.SetReady();

    GetList();
    controller.WaitForJobs();

    // What the window shows when the run has ended: the status line says so
    // and the progress line sums the run up.
    const QStringList status = view.CallsOf(QStringLiteral("Status:"));
    // value() gives an empty string for the index -1, so an empty list fails the comparison
    // instead of breaking off the program.
    EXPECT_EQ(status.value(status.size() - 1), QStringLiteral("下载完毕"));
    const QStringList progress = view.CallsOf(QStringLiteral("Progress:"));
    EXPECT_EQ(progress.value(progress.size() - 1),
              QStringLiteral("共1个相册，列出3张，已下载3张，失败0张"));
}

// SetReady is left out on purpose. The account is served all the same, so a click that did get
// through would show up as requests and view calls.
TEST_F(ControllerTest, GetListDoesNothingBeforeTheProgramIsReady) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);

    GetList();
    controller.WaitForJobs();

    EXPECT_TRUE(view.Calls().isEmpty());
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(controller.ListJobState(), LIST_IDLE);
    EXPECT_EQ(controller.Albums().Count(), 0);
}

// Blank text is caught before the listing begins: there is a message, but the window does not
// enter its listing state and no status is shown.
TEST_F(ControllerTest, EmptyAddressAsksForOneAndChangesNoControl) {
    controller.SetReady();

    GetList(QStringLiteral("   "));
    controller.WaitForJobs();

    EXPECT_EQ(view.CallsOf(QStringLiteral("Message:")),
              QStringList{DecodeHiddenText(HiddenText::ListNeedsAddress)});
    EXPECT_EQ(view.IndexOf(QStringLiteral("BeginListUI")), -1);
    EXPECT_TRUE(view.CallsOf(QStringLiteral("EndListUI")).isEmpty());
    EXPECT_TRUE(view.CallsOf(QStringLiteral("Status:")).isEmpty());
    EXPECT_EQ(controller.ListJobState(), LIST_IDLE);
}

// Unlike blank text, this one does start a listing, which then ends with 0 albums. The account
// "acct" is served so that taking just the first word as a name would show as a request.
TEST_F(ControllerTest, TextThatIsNoAddressEndsTheListEmpty) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    controller.SetReady();

    GetList(QStringLiteral("acct and more"));
    controller.WaitForJobs();

    EXPECT_EQ(view.CallsOf(QStringLiteral("Message:")),
              QStringList{DecodeHiddenText(HiddenText::ListNeedsAddress)});
    EXPECT_EQ(view.CallsOf(QStringLiteral("Status:")),
              (QStringList{QStringLiteral("正在获取相册列表，请稍等..."),
                           QStringLiteral("获取相册列表完成，共0个")}));
    EXPECT_EQ(view.CallsOf(QStringLiteral("Group:")),
              (QStringList{QStringLiteral("相册列表"), QStringLiteral("相册列表(共0个)")}));
    // The number after the colon is the count of albums. With 0 the download does not start by
    // itself, and the text does not enter the address history.
    EXPECT_GE(view.IndexOf(QStringLiteral("EndListUI:0")), 0);
    EXPECT_EQ(view.IndexOf(QStringLiteral("BeginDownloadUI")), -1);
    EXPECT_TRUE(view.CallsOf(QStringLiteral("History:")).isEmpty());
    EXPECT_EQ(server.RequestCount(), 0);
}

// Another site and a page of the site are refused with their reason; no row,
// no request.
TEST_F(ControllerTest, AddressesOfAnotherSiteOrASitePageAreRefused) {
    controller.SetReady();
    for (const QString& address : {QStringLiteral("https://twitter.com/acct"),
                                   QStringLiteral("http://www.instagram.com/explore/tags/acct/")}) {
        SCOPED_TRACE(address.toStdString());
        // Drops the calls of the previous address, so each round sees its own message alone.
        view.Clear();
        GetList(address);
        controller.WaitForJobs();

        // The expected text comes from the same reading of the address with the configured host.
        // The test thus checks that the right reason reaches the user, not how it is worded.
        const ST_ALBUMADDRESS read =
            ReadAlbumAddress(address, controller.Extended().instagramWebHost);
        EXPECT_EQ(view.CallsOf(QStringLiteral("Message:")),
                  QStringList{AddressRefusalText(read, address)});
        EXPECT_TRUE(view.CallsOf(QStringLiteral("AlbumAdded:")).isEmpty());
        EXPECT_EQ(view.IndexOf(QStringLiteral("BeginDownloadUI")), -1);
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

// A kind that is read but not listed yet is a row whose listing fails with
// its own reason: never the account's grid posts.
TEST_F(ControllerTest, AKindOnlyASessionListsFailsSignedOutBeforeAnyRequest) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    controller.SetReady();

    GetList(QStringLiteral("http://www.instagram.com/acct/tagged/"));
    controller.WaitForJobs();

    const QString albumAddress = server.Url("/acct/tagged/");
    // The row is still added, under a name that tells this kind apart from the plain account, and
    // keeps its "/tagged/" address.
    EXPECT_EQ(view.CallsOf(QStringLiteral("AlbumAdded:")),
              QStringList{QStringLiteral("0:acct 被标记:") + albumAddress});
    const ST_RUNSTATS stats = controller.LastRunStats();
    ASSERT_EQ(stats.albumFailures.size(), 1);
    EXPECT_EQ(stats.albumFailures.at(0).reason, KindLoginMessage());
    EXPECT_EQ(stats.listed, 0);
    // The account page is served and would answer, so 0 proves that the refusal came before
    // anything was asked.
    EXPECT_EQ(server.RequestCount(), 0);
}

// Twelve pictures are more than the workers take at once, and each answer waits 400 ms. The stop
// therefore arrives while some are under way and others have not begun.
TEST_F(ControllerTest, StopDuringTheDownloadsStartsNoMoreAndWritesNoMarker) {
    QList<ST_ITEM> items;
    for (int n = 1; n <= 12; ++n)
        items.append(
            mediapage::Picture(QStringLiteral("%1_3").arg(n), QStringLiteral("p%1").arg(n)));
    ServeAccount(QStringLiteral("acct"), items, 400);
    controller.SetReady();

    GetList();
    ASSERT_TRUE(server.WaitForRequests(2, 5000)); // the page and a first picture
    controller.OnDownloadClicked();               // the Download button is the stop button now
    // Read directly after the click: the delayed answers keep the run alive, so the state is a
    // requested stop and not idle yet.
    EXPECT_EQ(controller.DownloadJobState(), DOWNLOAD_STOP_REQUESTED);
    controller.WaitForJobs();

    const ST_RUNSTATS stats = controller.LastRunStats();
    EXPECT_TRUE(stats.stopped);
    EXPECT_LE(PictureRequests(), 5); // only those of the running workers
    // What was already asked for is finished and written; the stop only prevents new requests.
    EXPECT_EQ(stats.written, static_cast<int>(PictureRequests()));
    const QString folder = save + QStringLiteral("/acct/");
    // A marker would make a later run that skips downloaded pictures pass over those the stop left
    // out.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("pic.zub")));
    // One file for each request also means that no partial or temporary file stays behind.
    EXPECT_EQ(FilesIn(folder).size(), PictureRequests());
    EXPECT_GE(view.IndexOf(QStringLiteral("EndDownloadUI")), 0);
    EXPECT_EQ(controller.DownloadJobState(), DOWNLOAD_IDLE);
    // Pictures that the stop left out are not counted as failed.
    EXPECT_EQ(stats.failed, 0);
    // The stop may also have cut the listing short.
    const QString summary = QStringLiteral("共1个相册，列出%1张，已下载%2张，失败0张")
                                .arg(stats.listed)
                                .arg(stats.written);
    // The status says it stopped; the line under it has the counts, once.
    EXPECT_EQ(view.CallsOf(QStringLiteral("Status:")).constLast(), QStringLiteral("已终止下载"));
    EXPECT_EQ(view.CallsOf(QStringLiteral("Progress:")).constLast(), summary);
}

TEST_F(ControllerTest, StopDuringTheListingDownloadsNothing) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    // Replaces the page that ServeAccount registered with a slow one, so that the stop falls
    // between the request for the page and its answer.
    server.Serve("/acct", HttpReply::Text(mediapage::Page(THREE_PICTURES)).DelayHead(300));
    controller.SetReady();

    GetList();
    ASSERT_TRUE(server.WaitForRequests(1, 5000)); // the download run asks for the page
    controller.OnDownloadClicked();
    controller.WaitForJobs();

    EXPECT_EQ(PictureRequests(), 0);
    EXPECT_EQ(server.RequestCount(), 1); // no further page either
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/acct/pic.zub")));
    // The run counts as stopped even though it had not reached a picture.
    EXPECT_TRUE(controller.LastRunStats().stopped);
    EXPECT_TRUE(view.CallsOf(QStringLiteral("OpenFolder:")).isEmpty());
}

// Three runs on one folder: the first leaves a marker, the second finds one picture above it, the
// third finds none. The marker must move only when something new has been fetched.
TEST_F(ControllerTest, SkipDownloadedListsOnlyWhatIsNewSinceTheLastRun) {
    // The option is added with |= so that the other options of this source keep their values.
    controller.EditSettings(
        [](SettingsBlock& block) { block.save[SOURCE_INSTAGRAM].options |= OPT_SKIP_DOWNLOADED; });
    controller.SetReady();
    const QString folder = save + QStringLiteral("/acct/");

    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    GetList();
    controller.WaitForJobs();
    EXPECT_EQ(controller.LastRunStats().listed, 3);

    // One new picture on top of the account.
    QList<ST_ITEM> withNew = THREE_PICTURES;
    // New pictures stand on top, so this one comes before 101_9, where the first run left its
    // marker.
    withNew.prepend(mediapage::Picture(QStringLiteral("104_9"), QStringLiteral("New")));
    ServeAccount(QStringLiteral("acct"), withNew);
    // The server keeps its list of requests between runs; without this the three pictures of the
    // first run would be counted again.
    server.ClearRequests();
    GetList();
    controller.WaitForJobs();
    EXPECT_EQ(controller.LastRunStats().listed, 1);
    EXPECT_EQ(PictureRequests(), 1);
    // Numbering starts again at 1 in each run, so this file stands beside "1) Sunset.jpg" from the
    // first one; the captions keep the two apart.
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("1) New.jpg")),
              PictureBytes(QStringLiteral("104_9")));
    // The marker now names the new top picture.
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("104_9")).toLatin1());

    // Nothing new: nothing listed, nothing fetched, the marker stays.
    server.ClearRequests();
    view.Clear();
    GetList();
    controller.WaitForJobs();
    EXPECT_EQ(controller.LastRunStats().listed, 0);
    // The page itself may be asked for again; what must not happen is a request for a picture.
    EXPECT_EQ(PictureRequests(), 0);
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("104_9")).toLatin1());
    EXPECT_TRUE(view.CallsOf(QStringLiteral("History:")).isEmpty()); // already there
    EXPECT_GE(view.IndexOf(QStringLiteral("EndDownloadUI")), 0);
}

TEST_F(ControllerTest, AlbumWhoseListingFailsIsNamedAfterTheRun) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    // The page would be valid, but its transfer breaks off. The failure thus comes from the
    // connection and not from the contents.
    server.Serve("/broken", HttpReply::Text(mediapage::Page(THREE_PICTURES)).CloseAt(10));
    controller.SetReady();

    controller.RefreshExtendedSettings();
    // Called directly instead of through the button, to get two rows before a single run. The
    // result is the number of rows so far: 1, then 2.
    EXPECT_EQ(controller.ListAddress(QStringLiteral("http://www.instagram.com/broken")), 1);
    EXPECT_EQ(controller.ListAddress(ACCOUNT_ADDRESS), 2);
    // Works in the calling thread, so the checks can follow without WaitForJobs.
    controller.RunDownloadOfAllAlbums();

    const QStringList status = view.CallsOf(QStringLiteral("Status:"));
    EXPECT_TRUE(status.contains(QStringLiteral("正在下载第1/2个相册")));
    EXPECT_TRUE(status.contains(QStringLiteral("正在下载第2/2个相册")));
    // An album without a single listed picture must not leave an empty folder.
    EXPECT_FALSE(QFileInfo::exists(save + QStringLiteral("/broken")));
    EXPECT_EQ(FilesIn(save + QStringLiteral("/acct")).size(), 4); // three pictures and the marker
    const ST_RUNSTATS stats = controller.LastRunStats();
    EXPECT_EQ(stats.albums, 2);
    // All three come from "acct"; the failed album adds nothing, and it does not keep the second
    // one from running.
    EXPECT_EQ(stats.listed, 3);
    EXPECT_EQ(stats.written, 3);
    ASSERT_EQ(stats.albumFailures.size(), 1);
    EXPECT_EQ(stats.albumFailures.at(0).albumName, QStringLiteral("broken"));
    // False because nothing was listed. An album that got some pages before the failure has true
    // here.
    EXPECT_FALSE(stats.albumFailures.at(0).cutShort);
    EXPECT_FALSE(stats.albumFailures.at(0).reason.isEmpty());

    // One message after the run names it, and the status says the run fell short.
    const QStringList messages = view.CallsOf(QStringLiteral("Message:"));
    // Has to hold before at(0) is used below.
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.at(0), QStringLiteral("以下相册未能完整获取：\nbroken：") +
                                  stats.albumFailures.at(0).reason);
    // The message waits until the window has left its download state.
    EXPECT_GT(view.IndexOf(QStringLiteral("Message:") + messages.at(0)),
              view.IndexOf(QStringLiteral("EndDownloadUI")));
    EXPECT_EQ(view.CallsOf(QStringLiteral("Status:")).constLast(),
              QStringLiteral("下载结束：1个相册未能完整获取"));
    // The album's row learns its reason.
    EXPECT_EQ(view.CallsOf(QStringLiteral("FellShort:")),
              QStringList{QStringLiteral("0:") + stats.albumFailures.at(0).reason});
    EXPECT_TRUE(view.CallsOf(QStringLiteral("AlbumUpdated:")).contains(QStringLiteral("0:0:")));
}

// Six pictures over two media pages, then the page after the last media.
const QList<ST_ITEM> PAGE_ONE = {
    mediapage::Picture(QStringLiteral("301_9"), QStringLiteral("Sunset")),
    mediapage::Picture(QStringLiteral("302_9"), QStringLiteral("日落")),
    mediapage::Picture(QStringLiteral("303_9"), QStringLiteral("Sunset")),
};
// The second page brings the special cases: a picture without a caption, one that is really a PNG,
// and a third "Sunset". Only the running number keeps the three equal captions apart as file
// names, and it must go on from 3 to 4 across the pages.
const QList<ST_ITEM> PAGE_TWO = {
    mediapage::Picture(QStringLiteral("304_9"), QString()),
    mediapage::Picture(QStringLiteral("305_9"), QStringLiteral("PNG")),
    mediapage::Picture(QStringLiteral("306_9"), QStringLiteral("Sunset")),
};

// Adds an account whose listing takes several requests, and ways to compare whole folders and the
// order of requests.
class ControllerPipelineTest : public ControllerTest {
protected:
    // The two pages and the end page; the later pages answer after pageDelayMs.
    void ServeTwoPages(int pageDelayMs) {
        // The cursor of each following page is the id of the last picture before it: 303_9 after
        // the first page, 306_9 after the second. The first page has no delay, so its pictures can
        // start at once.
        server.Serve("/acct", HttpReply::Text(mediapage::Page(PAGE_ONE)));
        server.Serve("/acct/media?max_id=303_9",
                     HttpReply::Text(mediapage::Page(PAGE_TWO)).DelayHead(pageDelayMs));
        server.Serve("/acct/media?max_id=306_9",
                     HttpReply::Text(mediapage::EndPage()).DelayHead(pageDelayMs));
        for (const ST_ITEM& item : PAGE_ONE + PAGE_TWO)
            server.Serve(PicturePath(item.id),
                         HttpReply::Text(PictureBytes(item.id), 200, "image/jpeg"));
        // One picture is a PNG under a .jpg name, for the format fix.
        server.Serve(PicturePath(QStringLiteral("305_9")),
                     HttpReply::Text(QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(3000, 'p'), 200,
                                     "image/png"));
    }

    // Every file of the folder with its bytes, and its time relative to the
    // first picture's (the order fix gives one minute per picture).
    QMap<QString, QPair<QByteArray, qint64>> Tree(const QString& folder) const {
        // Maps each file name to its contents and time, so two runs can be compared with a single
        // check.
        QMap<QString, QPair<QByteArray, qint64>> tree;
        // Times are taken relative to this file because two runs do not start in the same second.
        const qint64 first =
            QFileInfo(folder + QStringLiteral("1) Sunset.jpg")).lastModified().toSecsSinceEpoch();
        for (const QString& name : FilesIn(folder)) {
            const QString path = folder + name;
            // The marker and the caption file get 0: they are written at some point of the run,
            // and their times would differ from one run to the next.
            const qint64 time =
                name.endsWith(QStringLiteral(".zub")) || name.endsWith(QStringLiteral(".txt"))
                    ? 0
                    : QFileInfo(path).lastModified().toSecsSinceEpoch() - first;
            tree.insert(name, {testsupport::ReadAll(path), time});
        }
        return tree;
    }

    // Compares the whole target with its query, since the later pages differ only in max_id. The
    // position tells the order in which the server saw the requests; -1 means not asked.
    qsizetype IndexOfRequest(const QByteArray& target) const {
        const QList<testsupport::HttpRequest> requests = server.Requests();
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (requests.at(i).target == target)
                return i;
        }
        return -1;
    }
    // Looks at the path alone, as any picture will do.
    qsizetype IndexOfFirstPictureRequest() const {
        const QList<testsupport::HttpRequest> requests = server.Requests();
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (requests.at(i).path.startsWith("/hphotos-"))
                return i;
        }
        return -1;
    }
};

// The same account is fetched twice, first without delays and then with slow later pages. The
// result on disk has to be the same, while the requests and the progress texts show that the
// pictures did not wait.
TEST_F(ControllerPipelineTest, PicturesArriveWhileTheListingGoesOnAndEndAsWithoutPauses) {
    controller.EditSettings([](SettingsBlock& block) {
        block.save[SOURCE_INSTAGRAM].options |= OPT_FIX_FORMAT | OPT_FIX_ORDER | OPT_ORIGINAL_NAMES;
    });
    controller.SetReady();

    // Unpaced first, into a folder of its own.
    ServeTwoPages(0);
    // Separate folders keep the second run from meeting the files of the first.
    controller.SetSavePathText(save + QStringLiteral("/unpaced"));
    GetList();
    controller.WaitForJobs();
    // Without six pictures here there would be nothing sound to compare the second run with.
    ASSERT_EQ(controller.LastRunStats().written, 6);

    // Paced: the later pages take their time, the pictures do not wait for them.
    server.ClearRequests();
    view.Clear();
    ServeTwoPages(800);
    controller.SetSavePathText(save + QStringLiteral("/paced"));
    GetList();
    controller.WaitForJobs();

    const qsizetype firstPicture = IndexOfFirstPictureRequest();
    const qsizetype lastPage = IndexOfRequest("/acct/media?max_id=306_9");
    // Rules out -1, which would be less than lastPage and let the next check pass without any
    // picture request.
    ASSERT_GE(firstPicture, 0);
    EXPECT_LT(firstPicture, lastPage) << "the first picture waited for the end of the listing";
    const QStringList progress = view.CallsOf(QStringLiteral("Progress:"));
    // All three pictures of the first page are done while the second is held back for 800 ms, so
    // the text says that the list is still being fetched. The plain 6/6 follows once the total is
    // known.
    EXPECT_TRUE(progress.contains(QStringLiteral("已下载3/3（列表获取中）......")))
        << progress.join(u'|').toStdString();
    EXPECT_TRUE(progress.contains(QStringLiteral("已下载6/6......")));
    EXPECT_FALSE(progress.filter(QStringLiteral("已获取到")).size() > 0)
        << "the listing count is part of the download progress";

    // Same names, bytes, caption file, marker and order as without pauses.
    const QMap<QString, QPair<QByteArray, qint64>> paced =
        Tree(save + QStringLiteral("/paced/acct/"));
    // Equal maps mean the same names, the same bytes and the same spacing of the times.
    EXPECT_EQ(paced, Tree(save + QStringLiteral("/unpaced/acct/")));
    EXPECT_EQ(paced.keys(),
              (QStringList{QStringLiteral("1) Sunset.jpg"), QStringLiteral("2) 日落.jpg"),
                           QStringLiteral("3) Sunset.jpg"), QStringLiteral("4) acct.jpg"),
                           QStringLiteral("5) PNG.png"), QStringLiteral("6) Sunset.jpg"),
                           QStringLiteral("acct.txt"), QStringLiteral("pic.zub")}));
    // One minute earlier for each place in the list: the sixth picture lies 5 x 60 = 300 seconds
    // before the first.
    EXPECT_EQ(paced.value(QStringLiteral("6) Sunset.jpg")).second, -300);
    // The marker is the first picture of the first page, although pictures were stored before the
    // listing had ended.
    EXPECT_EQ(paced.value(QStringLiteral("pic.zub")).first,
              PictureAddress(QStringLiteral("301_9")).toLatin1());
}

TEST_F(ControllerTest, PicturesOutsideTheSizeLimitsAreSkippedNotFailed) {
    // Pictures of 6000 bytes, one of them gone: a minimum of 7 KB, then a
    // maximum of 5 KB, leave the others out; the gone one still fails.
    for (const auto& [minKB, maxKB] : {std::pair{7u, 0u}, std::pair{0u, 5u}}) {
        SCOPED_TRACE(minKB);
        // Each round starts without the files of the one before.
        QDir(save).removeRecursively();
        view.Clear();
        controller.EditSettings([&](SettingsBlock& block) {
            // 0 leaves that limit off, so each round tests one side. A picture has 6004 bytes:
            // below a minimum of 7 KB in the first round, above a maximum of 5 KB in the second.
            block.down[SOURCE_INSTAGRAM].minSizeKB = minKB;
            block.down[SOURCE_INSTAGRAM].maxSizeKB = maxKB;
        });
        ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
        // Comes after ServeAccount to take the place of the picture it registered. The short error
        // body is outside the limits in the first round as well, yet it must count as failed and
        // not as skipped.
        server.Serve(PicturePath(QStringLiteral("102_9")), HttpReply::Text("gone", 404));
        controller.SetReady();

        GetList();
        controller.WaitForJobs();

        const ST_RUNSTATS stats = controller.LastRunStats();
        // Written, failed and skipped add up to the three listed pictures: 0 + 1 + 2.
        EXPECT_EQ(stats.written, 0);
        EXPECT_EQ(stats.failed, 1);
        EXPECT_EQ(stats.skipped, 2);
        const QStringList progress = view.CallsOf(QStringLiteral("Progress:"));
        ASSERT_GE(progress.size(), 2);
        // The last progress text is the summary of the run, so the final running count is the one
        // before it.
        EXPECT_EQ(progress.at(progress.size() - 2),
                  QStringLiteral("已下载0/3，失败1，跳过2......"));
        EXPECT_EQ(
            progress.constLast(),
            QStringLiteral("共1个相册，列出3张，已下载0张，失败1张，跳过2张（超出大小限制）"));
        // Counts the failed picture alone; skipped ones do not make the run fall short.
        EXPECT_EQ(view.CallsOf(QStringLiteral("Status:")).constLast(),
                  QStringLiteral("下载结束：1张图片未能下载"));
    }
}

// Goes through a failure on the server's side and one on the disk's. In both, the progress, the
// summary, the status and the message have to agree on the number of failed pictures.
TEST_F(ControllerTest, PicturesThatFailAreCountedAsFailedNeverAsDownloaded) {
    // Switched on for all cases, so that the absence of an OpenFolder call in the second one has a
    // meaning.
    controller.EditSettings(
        [](SettingsBlock& block) { block.save[SOURCE_INSTAGRAM].options |= OPT_OPEN_FOLDER; });
    controller.SetReady();
    const QString folder = save + QStringLiteral("/acct/");

    struct FailureCase {
        const char* name;
        // Run after the account has been served, so that it can replace a picture's answer or
        // block the folder.
        std::function<void()> setUp;
        QString lastProgress;
        QString summary;
        QString status;
        QString reason; // how the failed pictures are named
        bool folderOpened;
    };
    const FailureCase cases[] = {
        {"a picture the host no longer has",
         [&] { server.Serve(PicturePath(QStringLiteral("102_9")), HttpReply::Text("gone", 404)); },
         QStringLiteral("已下载2/3，失败1......"),
         QStringLiteral("共1个相册，列出3张，已下载2张，失败1张"),
         QStringLiteral("下载结束：1张图片未能下载"), QStringLiteral("：404 文件不存在"), true},
        // A file where the album folder should be: nothing can be written there.
        {"an album folder that cannot be written",
         [&] { ASSERT_TRUE(testsupport::WriteAll(save + QStringLiteral("/acct"), "in the way")); },
         QStringLiteral("已下载0/3，失败3......"),
         QStringLiteral("共1个相册，列出3张，已下载0张，失败3张"),
         QStringLiteral("下载结束：3张图片未能下载"),
         QStringLiteral("：无法写入文件（磁盘已满或不可写入）"), false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Also takes away the single file that a case may have put in the place of the album
        // folder.
        QDir(save).removeRecursively();
        QDir().mkpath(save);
        view.Clear();
        ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
        c.setUp();

        GetList();
        controller.WaitForJobs();

        const QStringList progress = view.CallsOf(QStringLiteral("Progress:"));
        ASSERT_GE(progress.size(), 2);
        EXPECT_EQ(progress.at(progress.size() - 2), c.lastProgress)
            << progress.join(u'|').toStdString();
        EXPECT_EQ(progress.constLast(), c.summary);
        EXPECT_EQ(view.CallsOf(QStringLiteral("Status:")).constLast(), c.status);
        // Looks for the reason inside the joined messages, since they name the failed pictures as
        // well.
        EXPECT_EQ(view.CallsOf(QStringLiteral("Message:")).join(u'|').contains(c.reason), true)
            << view.CallsOf(QStringLiteral("Message:")).join(u'|').toStdString();
        // The folder is opened when at least some pictures arrived, 2 of 3 in the first case, but
        // not when none could be written.
        EXPECT_EQ(view.CallsOf(QStringLiteral("OpenFolder:")).size(), c.folderOpened ? 1 : 0);
        const ST_RUNSTATS stats = controller.LastRunStats();
        // No picture may drop out of the count: 2 + 1 in the first case, 0 + 3 in the second.
        EXPECT_EQ(stats.written + stats.failed, 3);
        // The listing itself was complete, so failed pictures do not mark the album as failed.
        EXPECT_TRUE(stats.albumFailures.isEmpty());
    }
}

TEST_F(ControllerTest, ClosingQuestionOnlyWhenTheConfigurationOffersAPage) {
    controller.SetReady();
    // No entry, an entry of another scheme and a web page. The ftp address shows that a filled
    // entry alone is not enough for the question.
    for (const QString& item : {QString(), QStringLiteral("ftp://example.com/x"),
                                QStringLiteral("https://kestrel.example.com/after-run")}) {
        SCOPED_TRACE(item.toStdString());
        // The page to offer is the fourth entry; the three before it stay empty.
        controller.SetConfigItems({QString(), QString(), QString(), item});
        view.Clear();
        ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
        GetList();
        controller.WaitForJobs();
        const QStringList asked = view.CallsOf(QStringLiteral("Ask:"));
        if (item.startsWith(QStringLiteral("https://")))
            EXPECT_EQ(asked, QStringList{DecodeHiddenText(HiddenText::DownloadClosingQuestion)});
        else
            EXPECT_TRUE(asked.isEmpty());
    }
}

TEST_F(ControllerTest, ListingCutShortKeepsItsPicturesAndNamesTheAlbum) {
    // The web API only, without pauses between pages.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    // Written after SetUp has loaded the earlier settings. No second LoadSettings follows, so the
    // test relies on the click to read this file again.
    ASSERT_TRUE(testsupport::WriteAll(
        startup + QStringLiteral("下载器扩展设置.ini"),
        QStringLiteral("[Instagram]\n网站主机=%1\n图片主机=%1\n接口地址=http://%1\n列表方式=1\n"
                       "翻页间隔最小=0\n翻页间隔最大=0\n")
            .arg(host)
            .toUtf8()));
    // Turns the account name into the id 4242, which the address of the feed below is built from.
    server.Serve("/api/v1/users/web_profile_info/",
                 HttpReply::Text(R"({"data":{"user":{"id":"4242","username":"acct",)"
                                 R"("is_private":false}},"status":"ok"})"));
    // Two pictures, and a promise of more with the cursor 77_4242. That makes the reader ask for a
    // second page, which is where the listing breaks.
    const QByteArray firstPage =
        QStringLiteral(R"({"items":[{"media_type":1,"caption":{"text":"One"},)"
                       R"("image_versions2":{"candidates":[{"url":"%1","width":9,"height":9}]}},)"
                       R"({"media_type":1,"caption":{"text":"Two"},)"
                       R"("image_versions2":{"candidates":[{"url":"%2","width":9,"height":9}]}}],)"
                       R"("more_available":true,"next_max_id":"77_4242","status":"ok"})")
            .arg(server.Url("/pics/one.jpg"), server.Url("/pics/two.jpg"))
            .toUtf8();
    // The query of the first page is exactly "count=12". A request with a cursor has a longer one
    // and gets the 401 that asks for a login.
    server.Serve("/api/v1/feed/user/4242/", [&](const testsupport::HttpRequest& request) {
        if (request.query == "count=12")
            return HttpReply::Text(firstPage);
        return HttpReply::Text(R"({"message":"login_required","status":"fail"})", 401);
    });
    // One answer for both pictures, as this test compares their names and number and not their
    // contents.
    server.ServePrefix("/pics/", HttpReply::Generated(2000));
    controller.SetReady();

    GetList();
    controller.WaitForJobs();

    const QString folder = save + QStringLiteral("/acct/");
    // The exact list also shows that there is no pic.zub: after a listing that was cut short, a
    // marker would hide the older pictures from a later run that skips downloaded ones.
    EXPECT_EQ(FilesIn(folder),
              (QStringList{QStringLiteral("1) One.jpg"), QStringLiteral("2) Two.jpg")}));
    const ST_RUNSTATS stats = controller.LastRunStats();
    EXPECT_EQ(stats.written, 2);
    ASSERT_EQ(stats.albumFailures.size(), 1);
    // True because pictures were listed before the failure, unlike an album whose first page
    // already fails.
    EXPECT_TRUE(stats.albumFailures.at(0).cutShort);
    // The login advice once, then the album named with a reason of its own.
    const QStringList messages = view.CallsOf(QStringLiteral("Message:"));
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.at(0), InstagramLoginMessage());
    EXPECT_TRUE(messages.at(1).startsWith(QStringLiteral("以下相册未能完整获取：\nacct：")));
    // The advice to log in was given in the first message, so the second has to name a different
    // reason and not repeat it.
    EXPECT_FALSE(messages.at(1).contains(InstagramLoginMessage()));
}

} // namespace

// The listing works and adds its row; it is the download started after it that fails on the blank
// path. The state must return to idle on this early way out too.
TEST_F(ControllerTest, RunThatCannotUseTheSavePathLeavesTheDownloadButtonUsable) {
    ServeAccount(QStringLiteral("acct"), THREE_PICTURES);
    controller.SetReady();
    // Replaces the usable path from SetUp, and has to come before the click because the download
    // begins by itself.
    controller.SetSavePathText(QStringLiteral("   "));

    GetList();
    controller.WaitForJobs();

    EXPECT_EQ(view.CallsOf(QStringLiteral("Message:")),
              QStringList{QStringLiteral("请先设置保存路径")});
    EXPECT_EQ(controller.DownloadJobState(), DOWNLOAD_IDLE);
    // The path is checked before the window changes to its download state, so there is nothing to
    // change back.
    EXPECT_EQ(view.IndexOf(QStringLiteral("BeginDownloadUI")), -1);

    // The next click starts a run instead of being taken for a stop.
    controller.SetSavePathText(save);
    // The row from the first click is still in the list, so this run fetches its three pictures
    // without another click on the Get-list button.
    controller.OnDownloadClicked();
    controller.WaitForJobs();
    EXPECT_GE(view.IndexOf(QStringLiteral("BeginDownloadUI")), 0);
    EXPECT_TRUE(
        view.CallsOf(QStringLiteral("Progress:")).contains(QStringLiteral("已下载3/3......")));
}
