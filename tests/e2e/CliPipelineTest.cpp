// kestrel-cli fetching pictures while the listing still runs: what a paced
// listing writes, how a stop or a listing that ends early is reported, and
// the exit status of every outcome.
#include "CliFixture.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

// Captions repeat every three pictures: Items(1, 4) gives p1, p2, p0, p1 under the ids 1_7 to 4_7.
// In the album folder the number in front keeps them apart, as in "1) p1.jpg" and "4) p1.jpg".
QList<mediapage::ST_ITEM> Items(int first, int count) {
    QList<mediapage::ST_ITEM> items;
    for (int n = first; n < first + count; ++n)
        items.append(Picture(QStringLiteral("%1_7").arg(n), QStringLiteral("p%1").arg(n % 3)));
    return items;
}

class CliPipelineTest : public CliTest {
protected:
    // Three media pages of four pictures and the page after them; the later
    // pages answer after pageDelayMs, as a paced service would.
    void ServePagedAccount(int pageDelayMs, int pictureDelayMs = 0) {
        const QList<mediapage::ST_ITEM> all = Items(1, 12);
        // The first page is never delayed, so there are pictures to fetch while the later pages
        // are still awaited.
        server.Serve("/acct", HttpReply::Text(mediapage::Page(all.mid(0, 4))));
        for (int page = 1; page <= 3; ++page) {
            // Each later page is addressed by the last id of the page before it: page 1 by 4_7,
            // page 2 by 8_7 and page 3, the closing one, by 12_7.
            const QByteArray target = "/acct/media?max_id=" + all.at(page * 4 - 1).id.toLatin1();
            const QByteArray body =
                page < 3 ? mediapage::Page(all.mid(page * 4, 4)) : mediapage::EndPage();
            server.Serve(target, HttpReply::Text(body).DelayHead(pageDelayMs));
        }
        lastPage = "/acct/media?max_id=" + all.at(11).id.toLatin1();
        for (const mediapage::ST_ITEM& item : all)
            ServePicture(item.id, PictureReply(item.id).DelayHead(pictureDelayMs));
    }

    // Gives the position of the first matching request in the server's list, or -1 when there is
    // none. The list is fetched once, so requests arriving during the search do not shift the
    // positions.
    qsizetype IndexOfRequest(const std::function<bool(const testsupport::HttpRequest&)>& match) {
        const QList<testsupport::HttpRequest> requests = server.Requests();
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (match(requests.at(i)))
                return i;
        }
        return -1;
    }
    // Needs ServePagedAccount to have set lastPage. If that page was never requested, its index is
    // -1 and the comparison fails, since the first picture's index is at least 0. The assertion
    // leaves only this helper; the calling test goes on.
    void ExpectPicturesBeforeTheLastPage() {
        const qsizetype firstPicture = IndexOfRequest(
            [](const testsupport::HttpRequest& r) { return r.path.startsWith("/hphotos-"); });
        const qsizetype last =
            IndexOfRequest([&](const testsupport::HttpRequest& r) { return r.target == lastPage; });
        ASSERT_GE(firstPicture, 0);
        EXPECT_LT(firstPicture, last) << "the first picture waited for the end of the listing";
    }

    // Every file of the album folder with its bytes and its time relative to
    // the first picture's.
    QMap<QString, QPair<QByteArray, qint64>> Tree() const {
        // Two runs write at different moments, so only the distances between picture times can be
        // compared. Other files get 0 because their times depend on when the run took place.
        QMap<QString, QPair<QByteArray, qint64>> tree;
        const QStringList names = Files(AlbumFolder());
        // The reference is the first picture under its default numbered name, so a test that
        // changes the naming cannot use Tree as it is.
        const qint64 first = QFileInfo(AlbumFolder() + QStringLiteral("1) p1.jpg"))
                                 .lastModified()
                                 .toSecsSinceEpoch();
        for (const QString& name : names) {
            const QString path = AlbumFolder() + name;
            const bool picture = name.endsWith(QStringLiteral(".jpg"));
            tree.insert(name,
                        {testsupport::ReadAll(path),
                         picture ? QFileInfo(path).lastModified().toSecsSinceEpoch() - first : 0});
        }
        return tree;
    }

    // Request target of the page that ends the listing, set by ServePagedAccount and compared with
    // the whole target, query included.
    QByteArray lastPage;
};

TEST_F(CliPipelineTest, PacedListingWritesWhatAnUnpacedOneWrites) {
    const QStringList options = {QStringLiteral("--fix-format"), QStringLiteral("--fix-order"),
                                 QStringLiteral("--original-names")};
    // Without delays this run supplies the reference for the file tree and, through the second
    // run, for the list file.
    ServePagedAccount(0);
    const ST_CLIRESULT unpaced = Run(options);
    ASSERT_EQ(unpaced.exitCode, 0) << unpaced.Err().toStdString();
    const auto unpacedTree = Tree();
    ASSERT_EQ(unpacedTree.size(), 14); // twelve pictures, the captions and the marker
    const ST_CLIRESULT unpacedList = Run({QStringLiteral("--list-only")});
    ASSERT_EQ(unpacedList.exitCode, 0);
    // Has to be read before the save folder is removed below.
    const QByteArray unpacedLst = testsupport::ReadAll(AlbumFolder() + QStringLiteral("acct.lst"));

    // An empty folder makes the paced run write every file itself, and an empty request list keeps
    // the unpaced run's requests out of the order check.
    QDir(save).removeRecursively();
    server.ClearRequests();
    // Serves the same pages and pictures again, now with 600 ms before each later page.
    ServePagedAccount(600);
    const ST_CLIRESULT paced = Run(options);
    ASSERT_EQ(paced.exitCode, 0) << paced.Err().toStdString();
    ExpectPicturesBeforeTheLastPage();
    EXPECT_EQ(Tree(), unpacedTree);
    // The marker holds the address of the first picture listed, even though pictures from later
    // pages were fetched after it.
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("1_7")).toLatin1());

    const ST_CLIRESULT pacedList = Run({QStringLiteral("--list-only")});
    ASSERT_EQ(pacedList.exitCode, 0);
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("acct.lst")), unpacedLst);
}

TEST_F(CliPipelineTest, ThreadsBoundHoldsWhileListingAndDownloadsOverlap) {
    ServePagedAccount(300);
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    // Each request counts itself in on entry and out before its reply, so running is the number of
    // pictures being served at that moment.
    server.ServePrefix("/hphotos-ak-xaf1/", [&](const testsupport::HttpRequest& request) {
        const int now = ++running;
        int seen = peak.load();
        // A failed exchange reloads seen, so a higher peak from another request is never
        // overwritten. With now at 2 and peak raised from 1 to 3 meanwhile, the exchange fails,
        // seen becomes 3 and the loop ends.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        // Holding each request open gives others time to overlap with it; instant replies could
        // hide a third download.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        --running;
        return PictureReply(QString::fromLatin1(request.path));
    });

    const ST_CLIRESULT result = Run({QStringLiteral("--threads"), QStringLiteral("2")});

    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // One request per picture, so the bound is not met by leaving pictures out.
    EXPECT_EQ(PictureRequests(), 12);
    EXPECT_LE(peak.load(), 2);
    ExpectPicturesBeforeTheLastPage();
}

TEST_F(CliPipelineTest, CtrlCDuringTheListingKeepsWhatWasWritten) {
    // The second page never answers, so the listing is certain to be unfinished when the signal
    // arrives.
    ServePagedAccount(HttpReply::kForever);
    const std::unique_ptr<QProcess> process = StartCli(Args({}));
    // The first page's four pictures are written while the second page stalls.
    for (int waited = 0; Files(AlbumFolder()).size() < 4 && waited < 10000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(Files(AlbumFolder()).size(), 4);

    SendSignal(*process, SIGINT);
    const ST_CLIRESULT result = Finish(*process, 15000);

    ASSERT_TRUE(result.finished);
    // 128 plus 2, the number of SIGINT, as shells report a process ended by that signal.
    EXPECT_EQ(result.exitCode, 130) << result.Err().toStdString();
    // The exact list also shows that a stopped album gets no marker file.
    EXPECT_EQ(Files(AlbumFolder()),
              (QStringList{QStringLiteral("1) p1.jpg"), QStringLiteral("2) p2.jpg"),
                           QStringLiteral("3) p0.jpg"), QStringLiteral("4) p1.jpg")}));
    // The last of the four pictures has to be whole and not cut off by the stop.
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("4) p1.jpg")),
              PictureBytes(QStringLiteral("4_7")));
    EXPECT_TRUE(PartFiles().isEmpty());
}

// The web API of one account: a first page of two pictures, then what the
// case serves (with secondStatus 0, that answer is the only feed page).
class CliApiTest : public CliPipelineTest {
public:
    // Public because the serve functions of the outcome cases call it from outside the class. It
    // writes the INI file anew, so a test that adds settings has to do so afterwards.
    void ServeApi(const QByteArray& secondPage, int secondStatus) {
        // Sends the API requests to the local server and sets both ends of the wait between pages
        // to 0, so that the tests do not pause.
        ASSERT_TRUE(testsupport::WriteAll(
            profile + QStringLiteral("/下载器扩展设置.ini"),
            QStringLiteral("[Instagram]\n接口地址=http://%1\n翻页间隔最小=0\n翻页间隔最大=0\n")
                .arg(host)
                .toUtf8()));
        // The id returned here, 4242, is the one in the path of the feed served below.
        server.Serve("/api/v1/users/web_profile_info/",
                     HttpReply::Text(R"({"data":{"user":{"id":"4242","username":"acct",)"
                                     R"("is_private":false}},"status":"ok"})"));
        // more_available together with next_max_id makes the run ask for a second page, which is
        // where the cases differ.
        const QByteArray firstPage =
            QStringLiteral(
                R"({"items":[{"media_type":1,"caption":{"text":"One"},)"
                R"("image_versions2":{"candidates":[{"url":"%1","width":9,"height":9}]}},)"
                R"({"media_type":1,"caption":{"text":"Two"},)"
                R"("image_versions2":{"candidates":[{"url":"%2","width":9,"height":9}]}}],)"
                R"("more_available":true,"next_max_id":"77_4242","status":"ok"})")
                .arg(server.Url("/pics/one.jpg"), server.Url("/pics/two.jpg"))
                .toUtf8();
        // Captured by value, because the handler runs after this method has returned.
        server.Serve("/api/v1/feed/user/4242/", [=](const testsupport::HttpRequest& request) {
            // Only the opening request has exactly this query; one that carries a cursor falls
            // through. With secondStatus 401 the run gets two pictures and then the error, while
            // with 0 even the opening request gets secondPage, with status 200.
            if (request.query == "count=12" && secondStatus != 0)
                return HttpReply::Text(firstPage);
            return HttpReply::Text(secondPage, secondStatus == 0 ? 200 : secondStatus);
        });
        server.ServePrefix("/pics/", HttpReply::Generated(2000));
    }
};

// An instagram-ids.txt that is another program's is never replaced: the run
// lists all the same, keeps the ids in memory and says so once.
TEST_F(CliApiTest, AnIdFileThatIsNotOursIsKeptAndNamedOnce) {
    // An empty feed ends the listing normally, so the id file is the only thing left to complain
    // about.
    ServeApi(R"({"items":[],"more_available":false,"status":"ok"})", 0);
    const QString idFile = profile + QStringLiteral("/instagram-ids.txt");
    const QByteArray theirs = "my shopping list\nmilk\n";
    ASSERT_TRUE(testsupport::WriteAll(idFile, theirs));
    // The same account is given twice, so a notice issued per album would show up as a count of 2.
    QStringList arguments = Args({QStringLiteral("--listing"), QStringLiteral("api")},
                                 {ACCOUNT_ADDRESS, ACCOUNT_ADDRESS});
    arguments.removeAll(QStringLiteral("--quiet")); // the notice is no failure

    const ST_CLIRESULT result = RunCli(arguments);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(testsupport::ReadAll(idFile), theirs);
    EXPECT_EQ(result.Err().count(QStringLiteral("账号编号缓存未写入")), 1)
        << result.Err().toStdString();
    // The notice also has to give the reason, that the contents are not account ids.
    EXPECT_TRUE(result.Err().contains(QStringLiteral("文件内容不是账号编号")))
        << result.Err().toStdString();
}

// The summary and the album's failure in the language asked for: --lang for
// the run, else the INI file's choice. The English run shows no Chinese at all.
TEST_F(CliApiTest, SummaryAndAlbumFailureFollowTheLanguage) {
    // The second page fails after two pictures were listed. Both are downloaded and none fails,
    // yet the exit status is 1 because the album is incomplete.
    ServeApi(R"({"message":"login_required","status":"fail"})", 401);
    const QStringList api = {QStringLiteral("--listing"), QStringLiteral("api")};
    // Matches one Chinese ideograph anywhere in the text, so a single untranslated word on
    // standard error is enough to fail the English run.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));

    const ST_CLIRESULT english =
        Run(api + QStringList{QStringLiteral("--lang"), QStringLiteral("en")});
    ASSERT_TRUE(english.finished);
    EXPECT_EQ(english.exitCode, 1);
    const QString err = english.Err();
    EXPECT_TRUE(err.contains(QStringLiteral("These albums could not be listed in full:\nacct: ")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("Albums: 1, pictures listed: 2, downloaded: 2, failed: 0, albums not "
                       "fully listed: 1, saved in ")))
        << err.toStdString();
    EXPECT_FALSE(err.contains(chinese)) << err.toStdString();

    // The language is added after the existing text, since the API address written by ServeApi has
    // to stay for the runs that follow.
    const QString ini = profile + QStringLiteral("/下载器扩展设置.ini");
    ASSERT_TRUE(testsupport::WriteAll(ini, testsupport::ReadAll(ini) +
                                               QStringLiteral("[界面]\n语言=en\n").toUtf8()));
    const ST_CLIRESULT fromIni = Run(api);
    EXPECT_TRUE(fromIni.Err().contains(QStringLiteral("These albums could not be listed in full:")))
        << fromIni.Err().toStdString();

    // The INI file still asks for English here, so Chinese messages show that --lang takes
    // precedence.
    const ST_CLIRESULT chosen =
        Run(api + QStringList{QStringLiteral("--lang"), QStringLiteral("zh")});
    EXPECT_TRUE(chosen.Err().contains(QStringLiteral("以下相册未能完整获取：\nacct：")))
        << chosen.Err().toStdString();
    EXPECT_TRUE(chosen.Err().contains(QStringLiteral("，1 个相册未能完整获取")))
        << chosen.Err().toStdString();
}

struct OutcomeCase {
    // Becomes part of the test's name, so it has to be unique and may hold only letters, digits
    // and underscores.
    const char* name;
    // Prepares the server through the running test's own fixture, which does not exist yet when
    // the cases are listed.
    std::function<void(CliApiTest&)> serve;
    QStringList options;
    int exitCode;
    // Compared as a whole and in order, so a marker or any other extra file fails the case.
    QStringList files; // in the album folder
    bool albumNamed;   // as not fully listed, on standard error
};

// Joins the API fixture with the parameter, so one test body can both serve pages and read its
// case.
class CliOutcomeTest : public CliApiTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(CliOutcomeTest, ExitStatusAndMessageTellHowTheListingEnded) {
    const OutcomeCase& c = GetParam();
    // Has to come before the run, which reads the INI file and contacts the server at once.
    c.serve(*this);

    const ST_CLIRESULT result =
        Run(QStringList{QStringLiteral("--listing"), QStringLiteral("api")} + c.options);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.Err().toStdString();
    EXPECT_EQ(Files(AlbumFolder()), c.files);
    const QString err = result.Err();
    // Compares two booleans, so a case with albumNamed false requires the message to be absent.
    EXPECT_EQ(err.contains(QStringLiteral("以下相册未能完整获取：\nacct：")), c.albumNamed)
        << err.toStdString();
    EXPECT_EQ(err.contains(QStringLiteral("，1 个相册未能完整获取")), c.albumNamed)
        << err.toStdString();
}

// The last two cases both leave the folder empty; only the exit status and the message tell them
// apart. nothing_listening serves nothing and points the run at port 1 of the local machine, so
// the listing fails before its first page.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CliOutcomeTest,
    ::testing::Values(
        OutcomeCase{"cut_short",
                    [](CliApiTest& t) {
                        // Fails on the second page, so the two pictures of the first stay on disk
                        // beside exit status 1.
                        t.ServeApi(R"({"message":"login_required","status":"fail"})", 401);
                    },
                    {},
                    1,
                    {QStringLiteral("1) One.jpg"), QStringLiteral("2) Two.jpg")},
                    true},
        OutcomeCase{"nothing_listening",
                    [](CliApiTest&) {},
                    {QStringLiteral("--web-host"), QStringLiteral("127.0.0.1:1"),
                     QStringLiteral("--api-base"), QStringLiteral("http://127.0.0.1:1")},
                    1,
                    {},
                    true},
        OutcomeCase{"account_without_posts",
                    [](CliApiTest& t) {
                        // Status 0 makes this empty page the whole feed: a complete listing
                        // without pictures, which counts as success.
                        t.ServeApi(R"({"items":[],"more_available":false,"status":"ok"})", 0);
                    },
                    {},
                    0,
                    {},
                    false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

} // namespace
} // namespace e2e
