// kestrel-cli signed in on an account's other kinds, against the media-kinds
// answers on loopback: each kind's address, every kind of one account with
// --include, a web route that refuses handing on to the app interface (whose
// bearer token is never printed), and the kinds refused at once signed out.
#include "ApiDataServe.h"
#include "CliFixture.h"

#include <gmock/gmock.h>

#include <QDirIterator>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using ::testing::UnorderedElementsAre;

namespace e2e {
namespace {

class CliMediaKindsTest : public CliTest {
protected:
    void Serve(const QStringList& variants = {}) {
        const QString base = u"http://"_s + host;
        server.SetFallback(testsupport::AnswerSetHandler(
            testsupport::LoadAnswerSet(
                u"media-kinds"_s,
                testsupport::AccountValues(u"acct"_s, u"4242"_s).Set(u"pics"_s, base + u"/pics"_s)),
            {}, variants));
        server.ServePrefix("/pics/", [](const testsupport::HttpRequest& request) {
            return PictureReply(QString::fromLatin1(request.path));
        });
        ASSERT_TRUE(
            testsupport::WriteAll(profile + u"/下载器扩展设置.ini"_s,
                                  "[Instagram]\n翻页间隔最小=0\n翻页间隔最大=0\n限流等待=0\n"));
    }

    // viewer: the signed-in account (by default the listed account itself).
    QStringList Options(bool signedIn = true, const QByteArray& viewer = "4242") const {
        QStringList options{u"--listing"_s, u"api"_s, u"--api-base"_s, u"http://"_s + host,
                            u"--videos"_s};
        if (signedIn) {
            const QString cookies = profile + u"/cookies.txt"_s;
            const QByteArray line = "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\t";
            EXPECT_TRUE(testsupport::WriteAll(
                cookies, "# Netscape HTTP Cookie File\n" + line + "sessionid\t" + viewer +
                             "%3As3cr3t%3A1\n" + line + "csrftoken\tcsrf\n" + line +
                             "ds_user_id\t" + viewer + "\n"));
            options << u"--cookies"_s << cookies;
        } else {
            options << u"--no-login"_s;
        }
        return options;
    }

    // The files of every album folder, as "folder/extension" (a folder
    // inside the album's as "album/folder/extension").
    QStringList Saved() const {
        QStringList found;
        QDirIterator it(save, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (!file.fileName().startsWith(u'.') && file.suffix() != u"zub"_s &&
                file.suffix() != u"txt"_s)
                found.append(QDir(save).relativeFilePath(file.path()) + u'/' + file.suffix());
        }
        found.sort();
        return found;
    }
};

TEST_F(CliMediaKindsTest, EachKindsAddressDownloadsIntoAFolderOfItsOwn) {
    Serve();
    struct {
        const char* address;
        QStringList files;
    } const cases[] = {
        {"/stories/acct/", {u"acct 快拍/jpg"_s, u"acct 快拍/mp4"_s}},
        // Named by its account and title, read from the highlight's reel.
        {"/stories/highlights/17900000000000001/",
         {u"acct 精选 Trip/jpg"_s, u"acct 精选 Trip/mp4"_s}},
        {"/acct/reels/", {u"acct Reels/mp4"_s, u"acct Reels/mp4"_s, u"acct Reels/mp4"_s}},
        {"/acct/tagged/", {u"acct 被标记/jpg"_s, u"acct 被标记/jpg"_s, u"acct 被标记/jpg"_s}},
    };
    for (const auto& c : cases) {
        QDir(save).removeRecursively();
        const ST_CLIRESULT result =
            Run(Options(), {u"http://www.instagram.com"_s + QString::fromLatin1(c.address)});
        EXPECT_EQ(result.exitCode, 0) << c.address << result.err.data();
        EXPECT_EQ(Saved(), c.files) << c.address;
    }
}

TEST_F(CliMediaKindsTest, IncludeBringsInEveryKindOfTheAccount) {
    Serve();
    const ST_CLIRESULT result = Run(
        Options() + QStringList{u"--include"_s, u"posts,stories,highlights,reels,tagged,avatar"_s});
    EXPECT_EQ(result.exitCode, 0) << result.err.data();
    QStringList expected{u"acct/jpg"_s,       u"acct 快拍/jpg"_s,   u"acct 快拍/mp4"_s,
                         u"acct 头像/jpg"_s,  u"acct 被标记/jpg"_s, u"acct 被标记/jpg"_s,
                         u"acct 被标记/jpg"_s};
    for (int i = 0; i < 3; ++i)
        expected.append(u"acct Reels/mp4"_s);
    // Three highlights, each in a folder named by its title ("Food / Drinks"
    // without its separator).
    expected << u"acct 精选/Trip/jpg"_s << u"acct 精选/Trip/mp4"_s << u"acct 精选/Food Drinks/jpg"_s
             << u"acct 精选/2025/jpg"_s << u"acct 精选/2025/jpg"_s;
    expected.sort();
    EXPECT_EQ(Saved(), expected);
    // The profile picture is the largest the account gives.
    const QList<testsupport::HttpRequest> requests = server.Requests();
    EXPECT_TRUE(std::any_of(requests.cbegin(), requests.cend(), [](const auto& request) {
        return request.path == "/pics/avatar.jpg";
    }));
}

TEST_F(CliMediaKindsTest, ARefusedRouteHandsOnAndTheTokenIsNeverShown) {
    Serve({u"web-refused"_s});
    const ST_CLIRESULT stories = Run(Options(), {u"http://www.instagram.com/stories/acct/"_s});
    EXPECT_EQ(stories.exitCode, 0) << stories.err.data();
    EXPECT_EQ(Saved(), (QStringList{u"acct 快拍/jpg"_s, u"acct 快拍/mp4"_s}));
    QByteArray token;
    for (const testsupport::HttpRequest& request : server.Requests()) {
        if (request.path == "/api/v1/feed/reels_media/" && request.HasHeader("Authorization")) {
            token = request.Header("Authorization");
            EXPECT_FALSE(request.HasHeader("Cookie")) << "the app gets the token, not the cookies";
        }
    }
    ASSERT_TRUE(token.startsWith("Bearer IGT:2:")) << token.data();
    EXPECT_EQ(QByteArray::fromBase64(token.mid(13)),
              R"({"ds_user_id":"4242","sessionid":"4242%3As3cr3t%3A1"})");
    for (const QByteArray& printed : {stories.out, stories.err}) {
        EXPECT_FALSE(printed.contains(token.mid(13))) << printed.data();
        EXPECT_FALSE(printed.contains("s3cr3t")) << printed.data();
    }

    // One highlight too: its row is named from the app interface's answer.
    QDir(save).removeRecursively();
    const ST_CLIRESULT highlight =
        Run(Options(), {u"http://www.instagram.com/stories/highlights/17900000000000001/"_s});
    EXPECT_EQ(highlight.exitCode, 0) << highlight.err.data();
    EXPECT_EQ(Saved(), (QStringList{u"acct 精选 Trip/jpg"_s, u"acct 精选 Trip/mp4"_s}));
    EXPECT_FALSE(highlight.out.contains("s3cr3t") || highlight.err.contains("s3cr3t"));

    // The reels tab and the tagged posts move on to their queries.
    QDir(save).removeRecursively();
    const ST_CLIRESULT reels = Run(Options(), {u"http://www.instagram.com/acct/reels/"_s});
    EXPECT_EQ(reels.exitCode, 0) << reels.err.data();
    EXPECT_EQ(Saved().size(), 3);
}

TEST_F(CliMediaKindsTest, SignedOutEachKindSaysWhyAndFails) {
    Serve();
    for (const char* address : {"/stories/acct/", "/stories/highlights/17900000000000001/",
                                "/acct/reels/", "/acct/tagged/"}) {
        const ST_CLIRESULT result =
            Run(Options(false), {u"http://www.instagram.com"_s + QString::fromLatin1(address)});
        EXPECT_EQ(result.exitCode, 1) << address;
        EXPECT_TRUE(result.Err().contains(
            u"需要先登录 Instagram 才能下载快拍、精选、Reels 和被标记的帖子"_s))
            << address << result.err.data();
        EXPECT_TRUE(Saved().isEmpty()) << address;
    }
}

// Stories have no caption: a name by caption takes each story's time. The
// folder's archive keeps story and highlight items by media id, so a second
// run the same day downloads nothing and rewrites nothing.
TEST_F(CliMediaKindsTest, StoriesAreNamedByTheirTimeAndARerunDownloadsNothingAgain) {
    Serve();
    const QStringList options =
        Options() + QStringList{u"--naming"_s, u"desc"_s, u"--prefix"_s, QString()};
    const QString stories = u"http://www.instagram.com/stories/acct/"_s;
    ASSERT_EQ(Run(options, {stories}).exitCode, 0);
    EXPECT_EQ(QDir(save + u"/acct 快拍"_s).entryList({u"*.jpg"_s, u"*.mp4"_s}, QDir::Files),
              (QStringList{u"2026-01-01 20-40-00.jpg"_s, u"2026-01-01 20-50-00.mp4"_s}));
    ASSERT_EQ(Run(options + QStringList{u"--include"_s, u"highlights"_s}).exitCode, 0);

    // Every picture as it stands after the first runs: size and time (the
    // run's marker is the run's own, written anew each time).
    const auto snapshot = [this] {
        QStringList files;
        QDirIterator it(save, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (!file.filePath().contains(u"/.kestrel/"_s) && file.suffix() != u"zub"_s)
                files.append(file.filePath() + u' ' + QString::number(file.size()) + u' ' +
                             file.lastModified().toString(Qt::ISODateWithMs));
        }
        files.sort();
        return files;
    };
    const QStringList before = snapshot();
    server.ClearRequests();
    const ST_CLIRESULT again = Run(options, {stories});
    const ST_CLIRESULT highlights = Run(options + QStringList{u"--include"_s, u"highlights"_s});
    EXPECT_EQ(again.exitCode, 0) << again.err.data();
    EXPECT_EQ(highlights.exitCode, 0) << highlights.err.data();
    EXPECT_TRUE(QString(again.Out() + again.Err()).contains(u"已下载 0 张，失败 0 张，已有 2 张"_s))
        << again.out.data() << again.err.data();
    EXPECT_TRUE(QString(highlights.Out() + highlights.Err())
                    .contains(u"已下载 0 张，失败 0 张，已有 5 张"_s))
        << highlights.out.data() << highlights.err.data();
    for (const testsupport::HttpRequest& request : server.Requests())
        EXPECT_FALSE(request.path.startsWith("/pics/")) << request.path.data();
    EXPECT_EQ(snapshot(), before);
}

// A story reel and a highlight come oldest first, the highlights one after
// the other: --since passes over their older items instead of ending there,
// so the newer ones of the window are all taken.
TEST_F(CliMediaKindsTest, SinceTakesTheNewerItemsOfReelsThatComeOldestFirst) {
    Serve();
    const struct {
        QStringList arguments;
        QStringList files;
    } cases[] = {
        {{u"--since"_s, u"2026-01-01T20:45:00Z"_s, u"http://www.instagram.com/stories/acct/"_s},
         {u"acct 快拍/mp4"_s}},
        {{u"--since"_s, u"2024-12-24T00:26:42Z"_s,
          u"http://www.instagram.com/stories/highlights/17900000000000001/"_s},
         {u"acct 精选 Trip/mp4"_s}},
        {{u"--since"_s, u"2024-12-24T00:26:42Z"_s, u"--include"_s, u"highlights"_s, u"acct"_s},
         {u"acct 精选/2025/jpg"_s, u"acct 精选/2025/jpg"_s, u"acct 精选/Food Drinks/jpg"_s,
          u"acct 精选/Trip/mp4"_s}},
    };
    for (const auto& c : cases) {
        QDir(save).removeRecursively();
        const ST_CLIRESULT result = Run(Options() + c.arguments, {});
        EXPECT_EQ(result.exitCode, 0) << result.err.data();
        EXPECT_EQ(Saved(), c.files) << c.arguments.join(u' ').toStdString();
    }
}

// Stories come oldest first: with "skip downloaded" a story the folder
// already holds does not end the listing, and the newer one after it is
// downloaded.
TEST_F(CliMediaKindsTest, SkipDownloadedStillTakesTheStoriesAfterTheKnownOnes) {
    Serve();
    const auto item = [this](const QByteArray& id, const QByteArray& takenAt) -> QByteArray {
        return "{\"taken_at\":" + takenAt + ",\"pk\":\"" + id + "\",\"id\":\"" + id +
               "_4242\",\"media_type\":1,\"image_versions2\":{\"candidates\":[{\"width\":1080,"
               "\"height\":1350,\"url\":\"http://" +
               host.toLatin1() + "/pics/s" + id + ".jpg\"}]}}";
    };
    const auto serveStories = [this](const QByteArray& items) {
        server.Serve("/api/v1/feed/reels_media/",
                     testsupport::HttpReply::Text(
                         R"({"reels_media":[{"id":"4242","user":{"pk":"4242","username":"acct"},)"
                         R"("items":[)" +
                             items + R"(]}],"status":"ok"})",
                         200, "application/json"));
    };
    const QStringList options =
        Options() +
        QStringList{u"--skip-downloaded"_s, u"http://www.instagram.com/stories/acct/"_s};
    serveStories(item("501", "1767300000"));
    ASSERT_EQ(Run(options, {}).exitCode, 0);
    serveStories(item("501", "1767300000") + ',' + item("502", "1767300600"));
    const ST_CLIRESULT again = Run(options, {});
    EXPECT_EQ(again.exitCode, 0) << again.err.data();
    EXPECT_EQ(Saved(), (QStringList{u"acct 快拍/jpg"_s, u"acct 快拍/jpg"_s}));
    EXPECT_TRUE(QString(again.Out() + again.Err()).contains(u"已下载 1 张，失败 0 张，已有 1 张"_s))
        << again.out.data() << again.err.data();
}

// The service check lists the kinds' routes after the posts' and tells which
// answered, with what the answer holds; a kind's row never stands in for the
// posts in the verdict.
TEST_F(CliMediaKindsTest, TheServiceCheckListsEveryKindsRoutes) {
    Serve();
    const ST_CLIRESULT result = Run(Options() + QStringList{u"--check-service"_s, u"acct"_s}, {});
    EXPECT_EQ(result.exitCode, 0) << result.err.data();
    const QString out = result.Out();
    const struct {
        const char16_t* route;
        const char16_t* holds; // what the first answer holds: pictures, highlights
    } rows[] = {
        {u"Reels 接口", u"2"}, {u"Reels 查询", u"3"},       {u"被标记接口", u"2"},
        {u"被标记查询", u"2"}, {u"精选列表接口", u"3"},     {u"精选列表查询", u"3"},
        {u"快拍接口", u"2"},   {u"应用接口", u"2"},         {u"快拍查询", u"2"},
        {u"精选查询", u"5"},   {u"账号资料（编号）", u"1"},
    };
    qsizetype before = out.indexOf(u"REST 接口"_s);
    ASSERT_GE(before, 0) << out.toStdString();
    for (const auto& row : rows) {
        const QString route = QString::fromUtf16(row.route);
        const qsizetype at = out.indexOf(u'\n' + route + u'\t');
        ASSERT_GT(at, 0) << route.toStdString() << out.toStdString();
        const QString line = out.mid(at + 1, out.indexOf(u'\n', at + 1) - at - 1);
        EXPECT_TRUE(line.contains(u"\t成功\t"_s + QString::fromUtf16(row.holds) + u'\t'))
            << line.toStdString();
        EXPECT_GT(at, before) << route.toStdString();
    }
}

// A query id set in the settings file is the one asked with, so that users
// follow a rotated id without a new release.
TEST_F(CliMediaKindsTest, AQueryIdOfTheSettingsIsAskedWith) {
    Serve({u"rest-refused"_s});
    ASSERT_TRUE(testsupport::WriteAll(profile + u"/下载器扩展设置.ini"_s,
                                      "[Instagram]\n翻页间隔最小=0\n翻页间隔最大=0\n限流等待=0\n"
                                      "被标记查询编号=1234567\n"));
    Run(Options(), {u"http://www.instagram.com/acct/tagged/"_s});
    QStringList docIds;
    for (const testsupport::HttpRequest& request : server.Requests()) {
        if (request.path == "/api/graphql")
            docIds.append(QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(u"doc_id"_s));
    }
    EXPECT_EQ(docIds, QStringList{u"1234567"_s});
}

// A private account the session does not follow: its kinds say so and fail
// (never an empty success); its profile picture is open to everyone.
TEST_F(CliMediaKindsTest, APrivateAccountTheSessionDoesNotFollowSaysSo) {
    Serve({u"private"_s});
    for (const char* address : {"/stories/acct/", "/acct/reels/", "/acct/tagged/"}) {
        const ST_CLIRESULT result = Run(
            Options(true, "5151"), {u"http://www.instagram.com"_s + QString::fromLatin1(address)});
        EXPECT_EQ(result.exitCode, 1) << address;
        EXPECT_TRUE(result.Err().contains(u"“acct”是私密账号，登录的账号没有关注它"_s))
            << address << result.err.data();
        EXPECT_TRUE(Saved().isEmpty()) << address;
    }
    const ST_CLIRESULT all =
        Run(Options(true, "5151") + QStringList{u"--include"_s, u"highlights,avatar"_s});
    EXPECT_NE(all.exitCode, 0);
    EXPECT_TRUE(all.Err().contains(u"私密账号"_s)) << all.err.data();
    EXPECT_EQ(Saved(), QStringList{u"acct 头像/jpg"_s});
}

} // namespace
} // namespace e2e
