// The choice of listing method through the controller, and kestrel-cli, with
// the legacy pages, the web API and the pictures all served on loopback: an
// account is listed, named by the user's rules and downloaded.
#include "app/InstagramListing.h"
#include "app/KestrelController.h"
#include "download/PreviousMarker.h"
#include "net/CookieJar.h"
#include "settings/SettingsBlock.h"
#include "settings/SettingsStore.h"
#include "settings/StartupFolders.h"

#include "ApiFixtures.h"
#include "HttpTestServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

using namespace apifixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using testsupport::HttpReply;

namespace {

// Stands in for the user interface: it keeps progress and message text and ignores every other
// call. The fixture builds the controller with it, and tests read back through Messages() what the
// user would have been told.
class CRecordingView final : public IKestrelView {
public:
    void SetStatusText(const QString&) override {}
    void SetProgressText(const QString& text) override { Record(progress, text); }
    void SetAlbumGroupText(const QString&) override {}
    void BeginListUI() override {}
    void EndListUI(bool) override {}
    void BeginDownloadUI() override {}
    void EndDownloadUI() override {}
    void AlbumsCleared() override {}
    void AlbumAdded(int, const ST_PERLISTRECORD&) override {}
    void AllAlbumsSelected() override {}
    void AddressHistoryAdded(const QString&) override {}
    void ShowMessage(const QString& text) override { Record(messages, text); }
    // Every question gets a no at once, so a run never waits for a person.
    bool AskYesNo(const QString&) override { return false; }
    void OpenUrl(const QString&) override {}
    void OpenFolder(const QString&) override {}

    // Hands out a copy taken under the lock, so a test can index the list while another thread may
    // still be recording.
    QStringList Messages() const {
        std::lock_guard lock(mutex_);
        return messages;
    }

private:
    // Both lists share one mutex, which is taken here and is not recursive; a caller must not
    // already hold it.
    void Record(QStringList& list, const QString& text) {
        std::lock_guard lock(mutex_);
        list.append(text);
    }
    // Mutable so that the const Messages() can lock it.
    mutable std::mutex mutex_;
    QStringList progress;
    QStringList messages;
};

// A legacy media page with one picture, then the page after the last media.
QByteArray LegacyPageWithAPicture(const QString& address) {
    QString escaped = address;
    escaped.replace(QStringLiteral("/"), QStringLiteral("\\/"));
    return (QStringLiteral(R"({"items":[{"caption":{"text":"Old times"},"images":)"
                           R"({"standard_resolution":{"url":")") +
            escaped + QStringLiteral(R"(","width":640}},"type":"image","id":"77_1"}]})"))
        .toUtf8();
}

// What the user pastes; the web host setting sends its pages to the loopback server.
const QString kTypedAddress = QStringLiteral("https://www.instagram.com/someone/");

// Plain HTML with no media items in it, so the legacy listing finds no pictures here. That is what
// makes the automatic method turn to the API.
const QByteArray kTodaysAccountPage = "<!DOCTYPE html><html><body>someone</body></html>";

// Holds what one run needs: loopback server, temporary profile and save folders, view and
// controller. A test serves its replies, calls WriteSettings(), sets options if it needs them, and
// only then calls ListAndDownload() or starts the CLI, since both read settings as they start.
class ApiListingTest : public ::testing::Test {
protected:
    // The cookie jar is one instance for the whole process, so it is emptied before and after each
    // test; otherwise a login from one test could change the outcome of the next.
    ApiListingTest() { CCookieJar::Instance().Clear(); }
    ~ApiListingTest() override { CCookieJar::Instance().Clear(); }

    // Writes the extended settings into the profile, pointing both the web host and the API base
    // at the loopback server. The two page intervals are zero so that paging does not slow the
    // tests. A failed ASSERT here leaves only this helper; the calling test carries on.
    void WriteSettings(int method) const {
        const QString ini = QStringLiteral("[Instagram]\n网站主机=127.0.0.1:%1\n接口地址=%2\n"
                                           "列表方式=%3\n翻页间隔最小=0\n翻页间隔最大=0\n")
                                .arg(server.Port())
                                .arg(server.Url(""))
                                .arg(method);
        ASSERT_TRUE(testsupport::WriteAll(profile.filePath(QStringLiteral("下载器扩展设置.ini")),
                                          ini.toUtf8()));
    }

    // Lists the account (once per album wanted) and downloads it, with
    // pictures named "<number>_<caption>".
    ST_RUNSTATS ListAndDownload(int albums = 1) {
        controller = std::make_unique<CKestrelController>(view);
        controller->LoadSettings(StartupFolderFrom(profile.path()));
        // Edits follow LoadSettings() so that they apply on top of the loaded values. "?2_" with
        // description naming gives names such as "2_Trip.jpg": the picture's number, an
        // underscore, the caption.
        controller->EditSettings([this](SettingsBlock& block) {
            SaveSettings& naming = block.save[SOURCE_INSTAGRAM];
            SetFixedText(naming.prefix, QStringLiteral("?2_"));
            naming.namingMode = NAMING_DESCRIPTION;
            naming.folderMode = FOLDER_PER_ALBUM;
            naming.options = options;
        });
        controller->SetSavePathText(save.path());
        controller->SetReady();
        controller->RefreshExtendedSettings();
        // The same address is listed each time, so albums = 2 gives two albums of one account in a
        // single run.
        for (int i = 0; i < albums; ++i)
            controller->ListAddress(kTypedAddress);
        controller->RunDownloadOfAllAlbums();
        // Read straight after the download call, so the figures are those of the run just made.
        return controller->LastRunStats();
    }

    // The folder is named after the account. The trailing separator matters: callers append a file
    // name directly, and the marker functions receive the same string.
    QString AlbumFolder() const {
        return save.filePath(QStringLiteral("someone")) + QDir::separator();
    }

    // Names of the files in the album folder without the previous-run marker, which is bookkeeping
    // and not a picture. Hidden files are included, so an unexpected hidden leftover shows up as
    // an extra name. A folder that was never created gives an empty list.
    QStringList SavedPictures() const {
        QStringList names = QDir(AlbumFolder()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QFileInfo(PreviousMarkerPath(AlbumFolder())).fileName());
        return names;
    }

    // Declaration order matters: account keeps to a server that must already exist, and controller
    // comes last so that it is destroyed first, before the view it was built with.
    testsupport::HttpTestServer server;
    CPublicAccount account{server};
    QTemporaryDir profile;
    QTemporaryDir save;
    // Copied into the save settings by ListAndDownload(), so a test must set it before that call.
    // Zero sets no option bits.
    std::uint16_t options = 0;
    CRecordingView view;
    std::unique_ptr<CKestrelController> controller;
};

// One listing method and its expected traffic: legacyRequests counts requests for the account's
// web page, and apiUsed selects which half of the test's expectations applies.
struct MethodCase {
    const char* name;
    int method;
    qsizetype legacyRequests;
    bool apiUsed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its output
// instead of the raw bytes of the struct.
void PrintTo(const MethodCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingMethod : public ApiListingTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(ListingMethod, TodaysAccountIsListedAndDownloadedWhereTheApiIsChosen) {
    account.Serve();
    server.Serve("/someone", HttpReply::Text(kTodaysAccountPage));
    WriteSettings(GetParam().method);

    const ST_RUNSTATS stats = ListAndDownload();

    EXPECT_EQ(server.RequestsTo("/someone").size(), GetParam().legacyRequests);
    // The page after the legacy first page is never asked for.
    EXPECT_TRUE(server.RequestsTo("/someone/media").isEmpty());
    // With the legacy method alone, today's page yields nothing and the API must stay untouched.
    // No files exist in that case, so the checks below do not apply.
    if (!GetParam().apiUsed) {
        EXPECT_TRUE(server.RequestsTo(kProfilePath).isEmpty());
        EXPECT_EQ(stats.listed, 0);
        return;
    }
    // Five pictures: Sunset, three that share the caption Trip, and a last one named after the
    // account. The number in the prefix keeps the three Trip files apart.
    EXPECT_EQ(stats.listed, 5);
    EXPECT_EQ(stats.written, 5);
    EXPECT_EQ(stats.failed, 0);
    EXPECT_FALSE(stats.loginNeeded);
    EXPECT_THAT(SavedPictures(),
                UnorderedElementsAre(QStringLiteral("1_Sunset.jpg"), QStringLiteral("2_Trip.jpg"),
                                     QStringLiteral("3_Trip.jpg"), QStringLiteral("4_Trip.jpg"),
                                     QStringLiteral("5_someone.jpg")));
    // Checks that the whole body reached the disk, not merely that a file of that name exists.
    EXPECT_EQ(QFileInfo(AlbumFolder() + QStringLiteral("2_Trip.jpg")).size(), 2000);
    QString marker;
    ReadPreviousMarker(marker, AlbumFolder());
    // The marker holds the address of the first picture listed, which is where a later run with
    // OPT_SKIP_DOWNLOADED stops.
    EXPECT_EQ(marker, account.Pic("sunset"));
    EXPECT_TRUE(view.Messages().isEmpty());
}

// Auto asks for the legacy page once, finds nothing and goes on to the API; API alone never asks
// for that page; legacy alone asks once and stops there.
INSTANTIATE_TEST_SUITE_P(Methods, ListingMethod,
                         ::testing::Values(MethodCase{"AutoFallsBack", LIST_METHOD_AUTO, 1, true},
                                           MethodCase{"ApiOnly", LIST_METHOD_API, 0, true},
                                           MethodCase{"LegacyOnly", LIST_METHOD_LEGACY, 1, false}));

TEST_F(ApiListingTest, AutoKeepsTheLegacyPagesWhenTheyHavePictures) {
    account.Serve();
    server.Serve("/someone", HttpReply::Text(LegacyPageWithAPicture(account.Pic("old"))));
    // An object without items ends the legacy paging, so exactly one request for this path is
    // expected below.
    server.Serve("/someone/media", HttpReply::Text("{}"));
    WriteSettings(LIST_METHOD_AUTO);

    const ST_RUNSTATS stats = ListAndDownload();

    EXPECT_EQ(stats.written, 1);
    EXPECT_THAT(SavedPictures(), ElementsAre(QStringLiteral("1_Old times.jpg")));
    EXPECT_EQ(server.RequestsTo("/someone/media").size(), 1);
    EXPECT_TRUE(server.RequestsTo(kProfilePath).isEmpty());
}

// A marker left by an earlier run and how far the listing should get: listed counts the pictures
// ahead of the marked one, feedRequests the feed pages fetched to reach it.
struct MarkerCase {
    const char* name;
    QString marker; // the picture the previous run began with, as it was addressed then
    int listed;
    qsizetype feedRequests;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class PreviousRunMarker : public ApiListingTest,
                          public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(PreviousRunMarker, StopsTheListingAtTheLastRunsFirstPicture) {
    account.Serve();
    WriteSettings(LIST_METHOD_API);
    options = OPT_SKIP_DOWNLOADED;
    QString marker = GetParam().marker;
    // The server's address is not known when the parameters are built, so they carry a placeholder
    // that is filled in here. Markers with a foreign host have none and pass unchanged.
    marker.replace(QStringLiteral("{server}"), server.Url(""));
    // No earlier run has made the album folder, so it is created before the marker is written into
    // it.
    ASSERT_TRUE(QDir().mkpath(AlbumFolder()));
    ASSERT_TRUE(WritePreviousMarker(marker, AlbumFolder()));

    const ST_RUNSTATS stats = ListAndDownload();

    // The marked picture itself is not listed. With trip1 marked, only sunset precedes it: 1
    // picture, 2 feed pages. With sunset marked: 0 pictures, 1 page. A marker that matches nothing
    // lets the listing run to its end: 5 pictures, 3 pages.
    EXPECT_EQ(stats.listed, GetParam().listed);
    EXPECT_EQ(SavedPictures().size(), GetParam().listed);
    EXPECT_EQ(server.RequestsTo(kFeedPath).size(), GetParam().feedRequests);
}

// The service signs picture addresses for a limited time, so the same picture
// comes back under another host and query on a later run.
INSTANTIATE_TEST_SUITE_P(
    Markers, PreviousRunMarker,
    ::testing::Values(
        MarkerCase{"OnPage2", QStringLiteral("{server}/pics/trip1.jpg"), 1, 2},
        MarkerCase{"OnPage2SignedOtherwise",
                   QStringLiteral("https://scontent-fra5-1.cdninstagram.com/v/t51.2885-15/"
                                  "trip1.jpg?stp=dst-jpg_e35&oh=00_AY&oe=6740A1B2"),
                   1, 2},
        MarkerCase{"FirstPictureSignedOtherwise",
                   QStringLiteral("https://scontent.cdninstagram.com/x/sunset.jpg?oe=1"), 0, 1},
        MarkerCase{"OfNoListedPicture", QStringLiteral("{server}/pics/elsewhere.jpg"), 5, 3}));

TEST_F(ApiListingTest, ALoginIsAskedForOncePerRun) {
    server.Serve("/someone", HttpReply::Text(kTodaysAccountPage));
    // One of two ways a login is demanded in these tests: status 401 with require_login. The other
    // is a redirect to the login page, used in the CLI test.
    server.Serve(kProfilePath, Json(R"({"message":"","require_login":true})", 401));
    WriteSettings(LIST_METHOD_AUTO);

    const ST_RUNSTATS stats = ListAndDownload(2);

    EXPECT_TRUE(stats.loginNeeded);
    EXPECT_EQ(stats.listed, 0);
    // The second album skips the route that asked the first for a login.
    EXPECT_EQ(server.RequestsTo(kProfilePath).size(), 1);
    // The advice once; the run's end names both albums without repeating it.
    ASSERT_EQ(view.Messages().size(), 2);
    EXPECT_EQ(view.Messages().at(0), InstagramLoginMessage());
    // The text says that the following albums could not be fetched completely.
    EXPECT_THAT(view.Messages().at(1).toStdString(), HasSubstr("以下相册未能完整获取"));
    EXPECT_EQ(view.Messages().at(1).count(InstagramLoginMessage()), 0);
    EXPECT_THAT(InstagramLoginMessage().toStdString(), HasSubstr("<登录>"));
}

// ---- kestrel-cli ---------------------------------------------------------------

struct ST_CLIRUN {
    // Stays -1 when the program timed out, did not start or crashed, so it cannot be mistaken for
    // the statuses 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the real program in its own process and collects its status and UTF-8 output. It shares no
// memory with the test, only the loopback server and the temporary folders.
ST_CLIRUN RunCli(const QStringList& arguments) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps a proxy configured on the test machine from catching the requests meant for the
    // loopback server.
    env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1,localhost"));
    env.remove(QStringLiteral("http_proxy"));
    cli.setProcessEnvironment(env);
    cli.start(testsupport::ProgramPath(QStringLiteral("kestrel-cli")), arguments);
    ST_CLIRUN run;
    // False after 30 seconds, and also when the program could not be started. The result then
    // keeps status -1 and empty output.
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it is
        // still running.
        cli.waitForFinished();
        return run;
    }
    // exitCode() means something only after a normal exit; a crash is reported as -1.
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

// Uses the fixture's server, profile and save folder, but leaves its controller and view idle.
// Results are judged by exit status, output, saved files and the requests the server received.
class ApiCliTest : public ApiListingTest {
protected:
    // Puts the temporary profile and save folder first, so that no CLI test touches the user's
    // own, then the test's options and address.
    QStringList Arguments(const QStringList& more) const {
        return QStringList{QStringLiteral("--profile"), profile.path(), QStringLiteral("--save"),
                           save.path(), QStringLiteral("--quiet")} +
               more;
    }
};

TEST_F(ApiCliTest, PrintsTheListingMethodAndApiBaseAfterThePictureMode) {
    const ST_CLIRUN run = RunCli(
        Arguments({QStringLiteral("--listing"), QStringLiteral("api"), QStringLiteral("--api-base"),
                   QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("--print-settings")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_THAT(run.out.toStdString(),
                HasSubstr("\npicture_mode=1\nlisting=1\napi_base=http://127.0.0.1:9/\n"));
    // Matching the end of the output pins the order of the last lines, so a setting printed after
    // lang breaks this test. app_base follows the given API base, without its trailing slash.
    EXPECT_TRUE(run.out.endsWith(QStringLiteral(
        "api_base=http://127.0.0.1:9/\napp_base=http://127.0.0.1:9\ninclude=posts\nvideos=0\n"
        "rate_wait=30\nlogin=none\naccount=\nlang=zh\n")));
    const ST_CLIRUN videos =
        RunCli(Arguments({QStringLiteral("--videos"), QStringLiteral("--print-settings")}));
    EXPECT_TRUE(videos.out.endsWith(
        QStringLiteral("\nvideos=1\nrate_wait=30\nlogin=none\naccount=\nlang=zh\n")))
        << videos.out.toStdString();

    // No settings file has been written in this test, so these are the built-in defaults.
    const ST_CLIRUN defaults = RunCli(Arguments({QStringLiteral("--print-settings")}));
    EXPECT_THAT(defaults.out.toStdString(),
                HasSubstr("\nlisting=2\napi_base=https://www.instagram.com\n"));
}

TEST_F(ApiCliTest, RefusesUnknownMethodsAndBases) {
    for (const QStringList& bad :
         {QStringList{QStringLiteral("--listing"), QStringLiteral("sometimes")},
          QStringList{QStringLiteral("--api-base"), QStringLiteral("file:///etc")},
          QStringList{QStringLiteral("--api-base"), QStringLiteral("www.instagram.com")},
          QStringList{QStringLiteral("--web-host"), QStringLiteral("host/#x")},
          QStringList{QStringLiteral("--web-host"), QStringLiteral("http://host")}}) {
        // Status 2 means the arguments were refused, even when only the settings were to be
        // printed. An API base needs a web scheme, so both "file:" and a bare host fail; a web
        // host must be a bare host, so a scheme or a fragment fails.
        EXPECT_EQ(RunCli(Arguments(bad + QStringList{QStringLiteral("--print-settings")})).exitCode,
                  2)
            << bad.join(u' ').toStdString();
    }
}

TEST_F(ApiCliTest, DownloadsWithTheCookiesOfACookiesFile) {
    account.Serve();
    // Comes after account.Serve() so that this private profile is the one answered for the path.
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"), true))); // private
    const QString cookies = profile.filePath(QStringLiteral("cookies.txt"));
    // Netscape cookie file layout: tab-separated domain, subdomain flag, path, secure flag,
    // expiry, name and value. The secure flag is FALSE because the loopback server speaks plain
    // HTTP, and the expiry lies far in the future.
    ASSERT_TRUE(testsupport::WriteAll(
        cookies, "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tsessionid\tsess1\n"
                 "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tcsrftoken\tcsrf1\n"));
    // The file says auto on purpose, so that the command line has something to override.
    WriteSettings(LIST_METHOD_AUTO);
    server.Serve("/someone", HttpReply::Text(kTodaysAccountPage));

    const ST_CLIRUN run = RunCli(Arguments({QStringLiteral("--listing"), QStringLiteral("api"),
                                            QStringLiteral("--cookies"), cookies, kTypedAddress}));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(SavedPictures().size(), 5);
    EXPECT_TRUE(server.RequestsTo("/someone").isEmpty()); // --listing api overrides the INI
    const QList<testsupport::HttpRequest> profileRequests = server.RequestsTo(kProfilePath);
    ASSERT_EQ(profileRequests.size(), 1);
    EXPECT_THAT(profileRequests.first().Header("Cookie").toStdString(),
                HasSubstr("sessionid=sess1"));
    // The csrftoken cookie must also be repeated in a header of its own, not just sent in Cookie.
    EXPECT_EQ(profileRequests.first().Header("X-CSRFToken"), "csrf1");
}

TEST_F(ApiCliTest, ALoginNeededEndsWithTheMessageAndStatus1) {
    server.Serve(kProfilePath, HttpReply::Redirect("/accounts/login/?next=/someone/"));
    // The redirect ends on an ordinary page, so a client that follows it sees no error status and
    // must recognise the login from where it landed.
    server.Serve("/accounts/login/", HttpReply::Text("<html>log in</html>"));
    WriteSettings(LIST_METHOD_API);

    const ST_CLIRUN run = RunCli(Arguments({kTypedAddress}));

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err.toStdString(), HasSubstr(InstagramLoginMessage().toStdString()));
    // On the command line the advice also has to name the option that supplies a login.
    EXPECT_THAT(run.err.toStdString(), HasSubstr("--cookies"));
}

// A post address becomes one album named after the post's owner; its
// pictures and, with --videos, its video are downloaded. The addresses of a
// run that listed albums go into the address history, in order.
TEST_F(ApiCliTest, APostAddressDownloadsThatPost) {
    // The address below carries only the short code BgfAF3KHdfX; the program has to turn it into
    // this numeric id to ask for the post.
    server.Serve("/api/v1/media/1738108384011212759/info/",
                 Json(MediaInfo(Post(Carousel({Image({Candidate(account.Pic("c1"), 9, 9)}),
                                               VideoOf(account.Pic("v") + QStringLiteral(".mp4"),
                                                       account.Pic("V") + QStringLiteral(".mp4"),
                                                       account.Pic("cover"))}),
                                     QStringLiteral("Beach")),
                                QStringLiteral("owner.name"))));
    // Answers every path under /pics/, the cover included, so the missing cover request below
    // shows a choice and not a failed fetch.
    server.ServePrefix("/pics/", HttpReply::Generated(2000));
    WriteSettings(LIST_METHOD_AUTO);
    const QString post = QStringLiteral("https://www.instagram.com/reel/BgfAF3KHdfX/?igsh=x");

    const ST_CLIRUN run = RunCli(Arguments(
        {QStringLiteral("--videos"), QStringLiteral("--naming"), QStringLiteral("seq"), post}));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList files =
        QDir(save.filePath(QStringLiteral("owner.name"))).entryList(QDir::Files);
    EXPECT_EQ(files.filter(QStringLiteral(".jpg")).size(), 1) << files.join(u' ').toStdString();
    // The post offers two addresses for its one video, but just one file may be saved.
    EXPECT_EQ(files.filter(QStringLiteral(".mp4")).size(), 1) << files.join(u' ').toStdString();
    EXPECT_TRUE(server.RequestsTo("/pics/cover.jpg").isEmpty());

    // Reads back what the CLI process stored in the profile. The address is kept as typed, query
    // included, and value(0) gives an empty string instead of failing hard if the history is
    // empty.
    SettingsBlock block{};
    LoadSettings(StartupFolderFrom(profile.path()), block);
    EXPECT_EQ(HistoryItems(block, HISTORY_ADDRESS).value(0), post);
}

} // namespace
