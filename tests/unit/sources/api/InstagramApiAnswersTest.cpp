// What the reader does about the answers of the web API: the account lookup
// chain, the feeds tried in turn, single posts, videos and
// paging that goes round in circles. Answers of the real shapes are served on
// loopback; pauses are recorded, never waited for.
#include "sources/AccountIdCache.h"
#include "sources/InstagramAccount.h"
#include "sources/api/AccountLookup.h"
#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiAnswerClass.h"
#include "sources/api/InstagramApiFetch.h"
#include "sources/api/InstagramApiReader.h"
#include "sources/api/ScriptFetch.h"

#include "ApiFixtures.h"
#include "HttpTestServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "net/CookieJar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace apifixture;
using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::HttpReply;
using testsupport::HttpRequest;

using namespace Qt::StringLiterals;

namespace {

// What the archive and "skip downloaded" go by: the post's id, time and
// pinning, and every picture's own id, in both shapes of post.
TEST(PostFacts, AreReadFromMediaItemsAndOlderNodes) {
    // The two children carry their ids differently: the first as a bare pk, the second only as an
    // id of the form 5002_4242. The part before the underscore is the media id, so both must come
    // out as plain numbers.
    QJsonObject child1 = Image({Candidate(u"https://p.example/c1.jpg"_s, 10, 10)});
    child1[u"pk"_s] = u"5001"_s;
    QJsonObject child2 = Image({Candidate(u"https://p.example/c2.jpg"_s, 10, 10)});
    child2[u"id"_s] = u"5002_4242"_s;
    QJsonObject pinned = WithCode(Carousel({child1, child2}), u"PIN"_s);
    pinned[u"pk"_s] = u"5000"_s;
    pinned[u"taken_at"_s] = 1420070400;
    // Pinned means that this array has an entry. The second post has the same key with an empty
    // array and must not count as pinned, so a test for the key alone would be wrong.
    pinned[u"timeline_pinned_user_ids"_s] = QJsonArray{4242};
    QJsonObject plain =
        WithCode(Image({Candidate(u"https://p.example/p.jpg"_s, 10, 10)}), u"NEW"_s);
    plain[u"pk"_s] = u"6000"_s;
    plain[u"timeline_pinned_user_ids"_s] = QJsonArray{};

    const std::optional<ST_APIFEEDPAGE> page =
        ParseApiFeedPage(FeedPage({Post(pinned, u"a"_s), Post(plain, u"b"_s)}, false), false);

    ASSERT_TRUE(page);
    ASSERT_EQ(page->posts.size(), 2);
    const ST_APIPOST& first = page->posts.at(0);
    EXPECT_EQ(first.id, u"5000"_s);
    EXPECT_EQ(first.code, u"PIN"_s);
    EXPECT_TRUE(first.pinned);
    EXPECT_EQ(first.takenAt, 1420070400);
    ASSERT_EQ(first.pictures.size(), 2);
    EXPECT_EQ(first.pictures.at(0).mediaId, u"5001"_s);
    EXPECT_EQ(first.pictures.at(1).mediaId, u"5002"_s);
    EXPECT_FALSE(page->posts.at(1).pinned);

    // The older node says the same things under other names: pinned_for_users holds objects
    // instead of numbers, and the time is in taken_at_timestamp.
    QJsonObject node = Node(u"OLD"_s, u"https://p.example/o.jpg"_s);
    node[u"pinned_for_users"_s] = QJsonArray{QJsonObject{{u"id"_s, u"4242"_s}}};
    node[u"taken_at_timestamp"_s] = 1420070500;
    node[u"id"_s] = u"7000"_s;
    const std::optional<ST_APIFEEDPAGE> older =
        ParseLoggedOutQueryPage(LoggedOutQueryPage({node}, false), false);
    ASSERT_TRUE(older);
    ASSERT_EQ(older->posts.size(), 1);
    EXPECT_TRUE(older->posts.at(0).pinned);
    EXPECT_EQ(older->posts.at(0).takenAt, 1420070500);
    // A post with a single picture has no child to take an id from, so the picture gets the post's
    // own id, 7000.
    EXPECT_EQ(older->posts.at(0).pictures.at(0).mediaId, u"7000"_s);
}

// Whether a signed-in viewer may see a private account's kinds: the answer's
// following in either shape, and never a closed door on the viewer's own account.
TEST(AccountLookup, APrivateAccountIsClosedOnlyToAViewerKnownNotToFollowIt) {
    // Whether the viewer follows has three states, and only a known no closes the account. An
    // answer that is silent leaves it open, since a wrong yes would skip an account that could be
    // listed. In the seventh row the viewer's id equals the account's, which keeps it open
    // although followed_by_viewer is false.
    const struct {
        const char* user;
        bool loggedIn;
        const char* viewer;
        bool closed;
    } cases[] = {
        {R"({"id":"7","is_private":true,"followed_by_viewer":false})", true, "9", true},
        {R"({"id":"7","is_private":true,"friendship_status":{"following":false}})", true, "9",
         true},
        {R"({"id":"7","is_private":true,"followed_by_viewer":true})", true, "9", false},
        {R"({"id":"7","is_private":true,"friendship_status":{"following":true}})", true, "9",
         false},
        {R"({"id":"7","is_private":true})", true, "9", false}, // unknown: the routes say
        {R"({"id":"7","is_private":false,"followed_by_viewer":false})", true, "9", false},
        {R"({"id":"7","is_private":true,"followed_by_viewer":false})", true, "7", false},
        {R"({"id":"7","is_private":true,"followed_by_viewer":false})", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " viewer " + c.viewer);
        const QByteArray body = R"({"data":{"user":)" + QByteArray(c.user) + "}}";
        const std::optional<ST_APIPROFILE> profile = ParseApiProfile(body, false);
        ASSERT_TRUE(profile);
        // Only the id, the private flag and the following state are carried over from the parsed
        // profile. Together with the album's login state and viewer id, that is what the verdict
        // is taken from.
        ST_APIACCOUNT account;
        account.userId = profile->userId;
        account.isPrivate = profile->isPrivate;
        account.viewerFollows = profile->viewerFollows;
        ST_INSTAGRAMAPIALBUM album;
        album.loggedIn = c.loggedIn;
        album.dsUserId = QString::fromLatin1(c.viewer);
        // The last row is not logged in and gives false: this function answers for signed-in
        // viewers. The reader itself ends a visitor's listing of a private account with
        // LoginNeeded, which a later test covers.
        EXPECT_EQ(IsClosedToViewer(account, album), c.closed);
    }
}

TEST(ShortCode, DecodesToTheMediaId) {
    // Known pairs of the service: code and media id.
    EXPECT_EQ(MediaIdFromShortCode(QStringLiteral("BgfAF3KHdfX")),
              QStringLiteral("1738108384011212759"));
    // A code is a number written in base 64, with A as 0, B as 1 and so on up to - as 62 and _ as
    // 63, the highest digit first.
    EXPECT_EQ(MediaIdFromShortCode(QStringLiteral("B")), QStringLiteral("1"));
    // Here 62 * 64 + 63 = 4031.
    EXPECT_EQ(MediaIdFromShortCode(QStringLiteral("-_")), QStringLiteral("4031"));
    // A character outside the alphabet, or a value too large for 64 bits, gives an empty string
    // and not a cut or wrapped number. Eighteen underscores would need 18 * 6 = 108 bits.
    EXPECT_TRUE(MediaIdFromShortCode(QStringLiteral("a/b")).isEmpty());
    EXPECT_TRUE(MediaIdFromShortCode(QStringLiteral("__________________")).isEmpty()); // > 64 bits
}

TEST(PostAddress, IsRecognisedOnEveryHostAndShape) {
    const QString web = QStringLiteral("127.0.0.1:8080");
    const QString code = QStringLiteral("C1a2B3c4D5e");
    for (const char* address :
         {"https://www.instagram.com/p/C1a2B3c4D5e/", "https://www.instagram.com/p/C1a2B3c4D5e",
          "https://www.instagram.com/reel/C1a2B3c4D5e/?igsh=abc#x",
          "http://instagram.com/tv/C1a2B3c4D5e", "https://m.instagram.com/p/C1a2B3c4D5e/?hl=en",
          "https://www.instagram.com/someone/p/C1a2B3c4D5e/",
          "http://127.0.0.1:8080/p/C1a2B3c4D5e/"})
        EXPECT_EQ(CutInstagramPostCode(QString::fromLatin1(address), web), code) << address;
    for (const char* address :
         {"https://www.instagram.com/someone/", "https://www.instagram.com/p/",
          "https://example.com/p/C1a2B3c4D5e/", "http://127.0.0.1:9090/p/C1a2B3c4D5e/",
          "https://www.instagram.com/explore/tags/cats/"})
        EXPECT_TRUE(CutInstagramPostCode(QString::fromLatin1(address), web).isEmpty()) << address;

    // For a post the album is named after the owner while its key is the code, so two posts of one
    // owner stay apart. For an account the key is the account name.
    const ST_PERLISTRECORD row = MakeInstagramPostRecord(code, QStringLiteral("owner"), web);
    EXPECT_EQ(row.albumName, QStringLiteral("owner"));
    EXPECT_EQ(row.kind, AlbumKind::Post);
    EXPECT_EQ(row.albumKey, code);
    // The name p is also the path word of a post address; a record made for an account must still
    // keep the kind Account.
    const ST_PERLISTRECORD account = MakeInstagramAccountRecord(QStringLiteral("p"), web);
    EXPECT_EQ(account.kind, AlbumKind::Account);
    EXPECT_EQ(account.albumKey, QStringLiteral("p"));
}

TEST(AccountAddress, NamesTheAccountOnlyOnAnInstagramHostOrTheWebHost) {
    const QString web = QStringLiteral("127.0.0.1:8080");
    struct ST_CASE {
        const char* address;
        const char* account; // empty: no account address
    };
    // The rows cover what is tolerated and what is not: outer spaces, a query and a fragment are
    // cut away, and a name made of digits is a name. A post address under an account name gives no
    // account, so a pasted post cannot turn into a listing of its owner. A scheme other than http
    // or https is refused too.
    for (const ST_CASE& item : {
             ST_CASE{"https://www.instagram.com/someone/", "someone"},
             ST_CASE{" https://instagram.com/some.one_2?igsh=abc#top ", "some.one_2"},
             ST_CASE{"http://127.0.0.1:8080/acct", "acct"},
             ST_CASE{"https://www.instagram.com/12345/", "12345"},
             ST_CASE{"https://www.instagram.com/", ""},
             ST_CASE{"https://www.instagram.com/p/C1a2B3c4D5e/", ""},
             ST_CASE{"https://www.instagram.com/someone/reel/C1a2B3c4D5e/", ""},
             ST_CASE{"https://www.instagram.com/explore/tags/cats/", ""},
             ST_CASE{"https://www.instagram.com/some%20one/", ""},
             ST_CASE{"http://127.0.0.1:9090/acct", ""}, ST_CASE{"https://example.com/someone/", ""},
             ST_CASE{"ftp://www.instagram.com/someone/", ""},
             ST_CASE{"someone", "someone"}, // a bare account name is that account
         })
        EXPECT_EQ(InstagramAccountOfAddress(QString::fromLatin1(item.address), web),
                  QString::fromLatin1(item.account))
            << item.address;
}

TEST(HostSetting, IsAHostAndAnOptionalPortOnly) {
    for (const char* good : {"www.instagram.com", "127.0.0.1:8080", "localhost", "[::1]:81"})
        EXPECT_TRUE(IsHostAndPort(QString::fromLatin1(good))) << good;
    // The setting is joined with paths to form addresses, so a slash, #, ?, @ or a scheme in it
    // would change what the address means. A port has to lie between 1 and 65535, which rules out
    // 0 and 99999.
    for (const char* bad : {"", "www.instagram.com/", "host#x", "host:0", "host:99999",
                            "http://host", "a b", "host?x", "user@host"})
        EXPECT_FALSE(IsHostAndPort(QString::fromLatin1(bad))) << bad;
}

// --- the reader ---

class ApiWaysTest : public ::testing::Test {
protected:
    // The cookie jar is one instance for the whole process. It is emptied before and after each
    // test, or a session from LogIn would turn a later visitor test into a signed-in one.
    ApiWaysTest() { CCookieJar::Instance().Clear(); }
    ~ApiWaysTest() override { CCookieJar::Instance().Clear(); }

    // Puts a session cookie for the loopback host into the jar, valid for an hour from now. Call
    // it before Read, which looks into the jar to decide whether the album counts as logged in.
    void LogIn() {
        CCookieJar::Instance().Insert(QStringLiteral("sessionid"), QStringLiteral("s1"),
                                      QStringLiteral("127.0.0.1"), QStringLiteral("/"),
                                      QDateTime::currentSecsSinceEpoch() + 3600, false, false);
    }

    // Runs one whole listing with the real fetch against the loopback server. What the reader
    // lists is gathered in listed and its waits in pauses. Both are only appended to, so a test
    // that reads twice has to clear them in between. A post code switches from the account to that
    // single post.
    ST_APILISTING Read(const QString& postCode = {}) {
        ST_INSTAGRAMAPIALBUM album;
        album.albumName = QStringLiteral("someone");
        album.accountName = QStringLiteral("someone");
        album.kind = postCode.isEmpty() ? AlbumKind::Account : AlbumKind::Post;
        album.postCode = postCode;
        album.apiBase = server.Url("/");
        album.loggedIn = HasInstagramSession(album.apiBase);
        album.videos = videos;
        album.maxPages = maxPages;
        album.loggedOutDocId = loggedOutDocId;
        CInstagramApiReader reader(
            MakeInstagramApiFetch(nullptr),
            [this](const QString& address, const QString& caption) {
                listed.append({address, caption});
            },
            [] { return false; });
        // The two waits have different lengths so that pauses tells them apart: 1000ms is the wait
        // after a throttled answer, 500ms the one before a server error is asked again. Changing
        // them here means changing the expected lists below.
        reader.SetPacing(ST_APIPACING{0ms, 0ms, 1000ms, 2, 500ms, 1});
        // Notes the length and returns at once, so waits cost no time. True tells the reader to
        // carry on.
        reader.SetSleeper([this](std::chrono::milliseconds pause) {
            pauses.append(pause);
            return true;
        });
        // The reader gets a plain pointer and the fixture stays the owner. The cache lives on
        // after Read, which lets a test look into it afterwards.
        if (cache)
            reader.SetIdCache(cache.get());
        if (scriptFetch)
            reader.SetScriptFetch(scriptFetch);
        return reader.ReadInstagramApi(album);
    }

    QString Pic(const char* name) const { return account.Pic(name); }

    // The server is declared before the account, because members are built in this order and the
    // account takes a reference to the server.
    testsupport::HttpTestServer server;
    CPublicAccount account{server};
    bool videos = false;
    int maxPages = kDefaultMaxPages;
    // An id set in the INI file; empty: the built-in one.
    QString loggedOutDocId;
    std::unique_ptr<CAccountIdCache> cache;
    ScriptFetch scriptFetch;
    QList<ST_LISTED> listed;
    QList<std::chrono::milliseconds> pauses;
};

TEST_F(ApiWaysTest, ALookupRateLimitedGoesOnToTopsearch) {
    server.Serve(kProfilePath, Json(R"({"message":"Please wait","status":"fail"})", 429));
    // The search gives a similar name first, with id 1. The reader has to pick the entry that
    // matches the name exactly; taking the first hit would list a stranger's posts.
    server.Serve(kTopSearchPath,
                 Json(TopSearch({{QStringLiteral("someone_else"), QStringLiteral("1")},
                                 {QStringLiteral("someone"), QStringLiteral("4242")}})));
    // The account page is not served in this test, so the tokens the visitor query needs, such as
    // lsd1, have to come from the home page.
    server.Serve("/", HttpReply::Text(SitePage(false)));
    server.Serve(
        kWebQueryPath,
        Json(VisitorQueryPage({Post(Image({Candidate(Pic("a"), 1, 1)}), std::nullopt)}, false)));

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, (QList<ST_LISTED>{{Pic("a"), QStringLiteral("someone")}}));
    // No waiting on a lookup: the next way was asked at once.
    EXPECT_TRUE(pauses.isEmpty());
    EXPECT_EQ(server.RequestsTo(kProfilePath).size(), 1);
    ASSERT_EQ(server.RequestsTo(kWebQueryPath).size(), 1);
    // The visitor query as the site's script sends it.
    const HttpRequest query = server.RequestsTo(kWebQueryPath).first();
    EXPECT_EQ(query.method, "POST");
    EXPECT_EQ(query.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(query.Header("X-FB-LSD"), "lsd1");
    EXPECT_EQ(query.Header("X-FB-Friendly-Name"),
              "PolarisLoggedOutDesktopWWWProfilePostsTabContentQuery_connection");
    EXPECT_EQ(query.Header("Origin"), server.Url("").toLatin1());
    const QUrlQuery form(QString::fromUtf8(query.body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("doc_id")), kLoggedOutQueryDocId);
    EXPECT_EQ(form.queryItemValue(QStringLiteral("lsd")), QStringLiteral("lsd1"));
    // A visitor has no id of their own, so av is 0. In the signed-in test further down it is 77.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("av")), QStringLiteral("0"));
    // The decoded variables are compared as one text, so the order of the keys counts as well as
    // their values. There is no after key, because this is the first page.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("variables"), QUrl::FullyDecoded),
              QStringLiteral(R"({"id":"4242","first":12,)"
                             R"("__relay_internal__pv__PolarisSEOIsCrawlerrelayprovider":false})"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("server_timestamps")), QStringLiteral("true"));
}

TEST_F(ApiWaysTest, TheAccountPageGivesTheIdAndNeverItsFbid) {
    server.Serve(kProfilePath, Json(R"({"message":"","status":"fail"})", 401));
    server.Serve(kTopSearchPath, Json(TopSearch({})));
    server.Serve("/someone/", HttpReply::Text(SitePage(false, QStringLiteral("4242"))));
    server.Serve(kWebQueryPath, Json(VisitorQueryPage({}, false)));

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    // Asked as a browser navigates to it, and first.
    EXPECT_EQ(server.Requests().first().Header("Sec-Fetch-Mode"), "navigate");
    // The profile path would have answered 401. It is not asked at all, since the account page
    // already gave the id.
    EXPECT_TRUE(server.RequestsTo(kProfilePath).isEmpty());
    ASSERT_EQ(server.RequestsTo(kWebQueryPath).size(), 1);
    EXPECT_THAT(
        QUrl::fromPercentEncoding(server.RequestsTo(kWebQueryPath).first().body).toStdString(),
        HasSubstr(R"("id":"4242")"));
}

// With every lookup failing there is no id. The routes that need one are still named in the
// reason, with the words for a lacking account id, so the user sees why each way was closed.
TEST_F(ApiWaysTest, AllLookupsFailingNameEveryWayTried) {
    server.Serve(kProfilePath, Json("{}", 429));
    server.Serve(kTopSearchPath, Json(R"({"message":"feedback_required","status":"fail"})", 400));
    server.Serve("/someone/", HttpReply::Text("<html>no id here</html>"));

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    EXPECT_THAT(result.reason.toStdString(),
                AllOf(HasSubstr("web_profile_info（请求过于频繁"), HasSubstr("topsearch（"),
                      HasSubstr("账号页面（账号页面不可用，或页面中没有账号编号）"),
                      HasSubstr("游客查询（没有账号编号）"), HasSubstr("用户名动态（"),
                      HasSubstr("REST 接口（没有账号编号）")));
    // The profile's posts are not asked again after the lookup's 429.
    EXPECT_EQ(server.RequestCount(), 4);
    EXPECT_EQ(server.RequestsTo(kProfilePath).size(), 1);
}

TEST_F(ApiWaysTest, ARetiredApiPathIsNoMissingAccount) {
    // A 404 from /api/v1/ speaks of the path: the account page is what says
    // whether the account is there.
    server.Serve(kProfilePath, Json(R"({"message":"Page Not Found","status":"fail"})", 404));
    // Nothing but the profile path is served, so the account page gives a 404 as well. The same
    // status is worded in two ways: a retired route for the API path, a missing account for the
    // page.
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    EXPECT_THAT(result.reason.toStdString(),
                AllOf(HasSubstr("web_profile_info（此接口已停用（HTTP 404））"),
                      HasSubstr("账号页面（账号不存在）")));
    // Every route by name was asked all the same.
    EXPECT_EQ(server.RequestsTo("/api/v1/feed/user/someone/username/").size(), 1);
}

// An id that is no whole positive number is refused by name: never used for
// a feed, never kept. 12.75 or 1e300 would round to 0.
TEST_F(ApiWaysTest, AnIdThatIsNoWholePositiveNumberIsRefused) {
    // Each row pairs the id as it stands in the JSON with the text the refusal must show. Strings
    // are held to the same rule as numbers: 007 is refused for its leading zeros, although it
    // could be read as 7.
    const struct {
        const char* json;
        const char* shown;
    } shapes[] = {
        {"1e300", "1e+300"}, {"12.75", "12.75"}, {"-3", "-3"},     {"0", "0"},
        {"\"abc\"", "abc"},  {"\"007\"", "007"}, {"true", "true"},
    };
    QTemporaryDir folder;
    const QString path = CAccountIdCache::FilePathIn(folder.path() + QLatin1Char('/'));
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.json);
        // The server lives through the whole loop, so its list of requests is emptied for each
        // shape. Otherwise the check at the end of the loop would look at the requests of earlier
        // shapes too.
        server.ClearRequests();
        const QByteArray body =
            R"({"data":{"user":{"id":)" + QByteArray(shape.json) + R"(,"username":"someone"}}})";
        server.Serve(kProfilePath, Json(body));
        // Every shape gets a new cache on the same path. An id wrongly written by an earlier shape
        // would be loaded here and show up in Find.
        cache = std::make_unique<CAccountIdCache>(path);
        const ST_APILISTING result = Read();
        EXPECT_EQ(result.end, ApiListingEnd::Failed);
        EXPECT_THAT(result.reason.toStdString(),
                    HasSubstr(std::string("账号编号不是正整数：") + shape.shown));
        // Both places are checked: the id must be neither in the cache's memory nor on disk, where
        // not even an empty file may appear.
        EXPECT_TRUE(cache->Find(QStringLiteral("someone")).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
        // A feed path that begins with 0 would show that a number such as 12.75 or 1e300 had been
        // turned into an integer before it was checked.
        for (const testsupport::HttpRequest& request : server.Requests())
            EXPECT_FALSE(request.path.startsWith("/api/v1/feed/user/0")) << request.target.data();
    }
}

TEST_F(ApiWaysTest, AFoundIdIsCachedAndNeverAskedForAgain) {
    QTemporaryDir folder;
    const QString path = CAccountIdCache::FilePathIn(folder.path() + QLatin1Char('/'));
    // A symlink planted at the cache's path is replaced, not written through.
    const QString target = folder.filePath(QStringLiteral("elsewhere.txt"));
    // The file behind the link has contents of its own, so a write that followed the link would be
    // seen as a change to them.
    ASSERT_TRUE(testsupport::WriteAll(target, "other\t77\n"));
    ASSERT_TRUE(QFile::link(target, path));
    LogIn();
    account.Serve();
    cache = std::make_unique<CAccountIdCache>(path);
    ASSERT_EQ(Read().end, ApiListingEnd::Finished);
    EXPECT_EQ(server.RequestsTo(kProfilePath).size(), 1);
    // A link that is gone and a target that still holds its old line together show that the cache
    // put a new file at the path.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(target), "other\t77\n");

    // The next run reads the file at its start and asks for no lookup at all.
    server.ClearRequests();
    // Read appends to listed, so without this the second run would be compared with the posts of
    // both runs.
    listed.clear();
    cache = std::make_unique<CAccountIdCache>(path);
    // The account was stored as someone and is found as SomeOne: names are looked up without
    // regard to case.
    EXPECT_EQ(cache->Find(QStringLiteral("SomeOne")), QStringLiteral("4242"));
    EXPECT_EQ(Read().end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, account.Expected(QStringLiteral("someone")));
    EXPECT_TRUE(server.RequestsTo(kProfilePath).isEmpty());
    EXPECT_TRUE(server.RequestsTo(kTopSearchPath).isEmpty());
    // Only the lookup is saved by the cache. The feed is read anew, with its three pages.
    EXPECT_EQ(server.RequestsTo(kFeedPath).size(), 3);
}

TEST_F(ApiWaysTest, SignedInTheQueryOfTheSiteCarriesItsTokensAndTakesTheOtherAddressWhenSentHome) {
    LogIn();
    server.Serve("/someone/", HttpReply::Text(SitePage(true, QStringLiteral("4242"))));
    server.Serve("/", HttpReply::Text(SitePage(true)));
    // One of the two query addresses redirects home. The reader has to ask the home page itself to
    // learn whether the route or the session is at fault; here the home page answers, so the other
    // address is tried with the same session.
    server.Serve(kWebQueryPath, HttpReply::Redirect("/"));
    server.Serve(kQueryPath, [&](const HttpRequest& request) {
        const QString variables =
            QUrlQuery(QString::fromUtf8(request.body))
                .queryItemValue(QStringLiteral("variables"), QUrl::FullyDecoded);
        // The pages are told apart by whether the word after occurs in the variables. The first
        // request must therefore leave the key out, not send it as null: it would get the last
        // page at once and the post C1 would be lost.
        if (!variables.contains(QStringLiteral("after")))
            return Json(LoggedInQueryPage({WithCode(Post(Image({Candidate(Pic("one"), 1080, 1080)}),
                                                         QStringLiteral("第一行\n第二行")),
                                                    QStringLiteral("C1"))},
                                          true, QStringLiteral("QVFC")));
        return Json(LoggedInQueryPage(
            {WithCode(Post(Image({Candidate(Pic("two"), 1080, 1080)}), std::nullopt),
                      QStringLiteral("C2"))},
            false));
    });

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished) << result.reason.toStdString();
    // The API's real line break is kept for the naming step.
    EXPECT_EQ(listed, (QList<ST_LISTED>{{Pic("one"), QStringLiteral("第一行\n第二行")},
                                        {Pic("two"), QStringLiteral("someone")}}));
    // Sent home once: the route is closed, not the session (the home page answers).
    EXPECT_EQ(server.RequestsTo(kWebQueryPath).size(), 1);
    const QList<HttpRequest> queries = server.RequestsTo(kQueryPath);
    // Both pages were asked of the second address. Together with the single request to the first
    // one, this shows that a route which was sent home is not tried again for the next page.
    ASSERT_EQ(queries.size(), 2);
    // The second request is the one taken apart, because only it carries a cursor; QVFC must
    // appear in it as after.
    const QUrlQuery form(QString::fromUtf8(queries.at(1).body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("doc_id")), kLoggedInQueryDocId);
    EXPECT_EQ(form.queryItemValue(QStringLiteral("fb_dtsg")), QStringLiteral("dtsg1"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("lsd")), QStringLiteral("lsd1"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("av")), QStringLiteral("77"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("fb_api_caller_class")),
              QStringLiteral("RelayModern"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("fb_api_req_friendly_name")),
              QStringLiteral("PolarisProfilePostsTabContentQuery_connection"));
    const QString second = form.queryItemValue(QStringLiteral("variables"), QUrl::FullyDecoded);
    EXPECT_THAT(second.toStdString(),
                AllOf(HasSubstr(R"({"data":{"count":12,"include_reel_media_seen_timestamp":true,)"),
                      HasSubstr(R"("after":"QVFC","first":12,"include_multi_captions":true,)"
                                R"("username":"someone")"),
                      HasSubstr("PolarisShortDramaEnabledrelayprovider\":true")));
    EXPECT_EQ(queries.at(0).Header("X-FB-Friendly-Name"),
              "PolarisProfilePostsTabContentQuery_connection");
    EXPECT_EQ(queries.at(0).Header("X-ASBD-ID"), "359341");
    EXPECT_EQ(queries.at(0).Header("Sec-Fetch-Mode"), "cors");
}

TEST_F(ApiWaysTest, WhenTheHomePageIsSentAwayTooTheSessionIsNamed) {
    LogIn();
    // The profile is the one path that answers normally, so the reader gets an id and goes on to
    // the feeds, all of which the fallback below turns away.
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"))));
    // Every route is sent home; the home page itself is sent on to a notice.
    server.SetFallback([](const HttpRequest& request) {
        if (request.path == "/accounts/suspended/")
            return HttpReply::Text("<html>restricted</html>");
        // The query tells two requests for / apart. A route that is sent home lands on /?next=1
        // and gets a page, which makes it a redirect home. The reader's own request for the bare /
        // is sent on to the notice, and this shows that the session is what fails.
        if (request.path == "/")
            return request.query.isEmpty() ? HttpReply::Redirect("/accounts/suspended/")
                                           : HttpReply::Text("<html>home</html>");
        return HttpReply::Redirect("/?next=1");
    });

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    // The reason is exactly the text for SessionExpired, with no list of routes: the cause is one
    // and the same for all of them.
    EXPECT_EQ(result.reason, CApiAnswerClass::Describe(ApiAnswerKind::SessionExpired));
}

TEST_F(ApiWaysTest, TheClaimHandedOutGoesWithEveryLaterRequest) {
    LogIn();
    account.Serve();
    // Registered after account.Serve() so that this answer, with the claim in its header, is the
    // one given for the profile path.
    server.Serve(
        kProfilePath,
        Json(Profile(QStringLiteral("4242"))).WithHeader("x-ig-set-www-claim", "hmac.AR3abc"));
    Read();
    const QList<HttpRequest> requests = server.Requests();
    // The account page (not served here), web_profile_info, the home page
    // for the tokens, three feed pages.
    ASSERT_EQ(requests.size(), 6);
    // Before the server has handed out a claim the header is sent as 0. The profile request is the
    // one whose answer brings the claim, so it still has the old value.
    EXPECT_EQ(requests.at(1).Header("X-IG-WWW-Claim"), "0");
    // Pages are navigations without the API's headers; every API request
    // after the claim carries it.
    for (qsizetype i = 2; i < requests.size(); ++i) {
        if (requests.at(i).Header("Sec-Fetch-Mode") != "navigate") {
            EXPECT_EQ(requests.at(i).Header("X-IG-WWW-Claim"), "hmac.AR3abc");
        }
    }
}

TEST_F(ApiWaysTest, VisitorsGetTheAccountPagesPostsThenTheQueryGoesOnFromItsCursor) {
    // The page holds the id, the first two posts and the cursor CUR1 in one answer, so the first
    // page of the listing costs no request of its own.
    server.Serve(
        "/someone/",
        HttpReply::Text(SitePage(
            false, QStringLiteral("4242"),
            Connection(
                {WithCode(Post(Image({Candidate(Pic("n1"), 1, 1)}), QStringLiteral("一")),
                          QStringLiteral("N1")),
                 WithCode(Post(Carousel({Image({Candidate(Pic("n2a"), 1, 1)}),
                                         VideoOf(Pic("n2b_small"), Pic("n2b"), Pic("cover"))}),
                               QStringLiteral("二")),
                          QStringLiteral("N2"))},
                true, QStringLiteral("CUR1")))));
    server.Serve(
        kWebQueryPath,
        Json(VisitorQueryPage({WithCode(Post(Image({Candidate(Pic("n3"), 1, 1)}), std::nullopt),
                                        QStringLiteral("N3"))},
                              false)));
    // Without this the video in the second post's carousel would be left out. With it the larger
    // version n2b is listed, not n2b_small and not the cover.
    videos = true;

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    // Both children of the carousel carry the caption of their post. N3 has none and falls back to
    // the account name.
    EXPECT_EQ(listed, (QList<ST_LISTED>{{Pic("n1"), QStringLiteral("一")},
                                        {Pic("n2a"), QStringLiteral("二")},
                                        {Pic("n2b"), QStringLiteral("二")},
                                        {Pic("n3"), QStringLiteral("someone")}}));
    // The account page is asked once for the id and the first posts; the
    // query goes on from its cursor, and no older route is asked.
    EXPECT_EQ(server.RequestsTo("/someone/").size(), 1);
    EXPECT_TRUE(server.RequestsTo(kProfilePath).isEmpty());
    EXPECT_TRUE(server.RequestsTo(kFeedPath).isEmpty());
    ASSERT_EQ(server.RequestsTo(kWebQueryPath).size(), 1);
    // The very first query already has an after key, since the posts before CUR1 came from the
    // page.
    EXPECT_THAT(
        QUrl::fromPercentEncoding(server.RequestsTo(kWebQueryPath).first().body).toStdString(),
        HasSubstr(R"({"id":"4242","first":12,"after":"CUR1",)"));
}

TEST_F(ApiWaysTest, ANullConnectionIsTheVisitorsLimitNeverComplete) {
    server.Serve("/someone/",
                 HttpReply::Text(SitePage(
                     false, QStringLiteral("4242"),
                     Connection({WithCode(Post(Image({Candidate(Pic("n1"), 1, 1)}), std::nullopt),
                                          QStringLiteral("N1"))},
                                true, QStringLiteral("CUR1")))));
    // The connection is null, not an empty list. An empty list without a further page would mean
    // that the account ends here; null means that the visitor is shown no more.
    server.Serve(kWebQueryPath,
                 Json(R"({"data":{"node":{"polaris_ordered_timeline_connection":null}},)"
                      R"("status":"ok"})"));

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::CutShort);
    EXPECT_TRUE(result.loginWouldHelp);
    EXPECT_THAT(result.reason.toStdString(), HasSubstr("登录后可获取更多"));
    // The post from the account page stays listed. CutShort reports a partial listing and does not
    // take back what was found.
    EXPECT_EQ(listed.size(), 1);
    EXPECT_TRUE(server.RequestsTo(kFeedPath).isEmpty());
}

TEST_F(ApiWaysTest, AMissingAHugeOrAnEndlessScriptLeavesTheBuiltInIds) {
    // Each script fails in its own way: the first is not served, the second is far over the size
    // cap, the third never ends, and the fourth is on a host under .invalid, a name reserved so
    // that it does not resolve. The page after them still gives the id.
    server.Serve("/someone/",
                 HttpReply::Text("<script src=\"/s/missing.js\"></script>"
                                 "<script src=\"/s/huge.js\"></script>"
                                 "<script src=\"/s/endless.js\"></script>"
                                 "<script src=\"https://elsewhere.invalid/s.js\"></script>" +
                                 SitePage(false, QStringLiteral("4242"))));
    server.Serve("/s/huge.js", HttpReply::Generated(8 * 1024 * 1024));
    // The answer starts and then stalls for good, so only the fetch's own time limit can end it.
    server.Serve("/s/endless.js", HttpReply::Text("__d(").StallAt(2, HttpReply::kForever));
    server.Serve(
        kWebQueryPath,
        Json(VisitorQueryPage({Post(Image({Candidate(Pic("a"), 1, 1)}), std::nullopt)}, false)));
    // The limits are 64 KiB and 300ms. The huge script is 8 MiB, 128 times the cap, so it is over
    // the limit by a wide margin, and the short time keeps the stalled one from holding up the
    // run.
    scriptFetch = MakeScriptFetch(nullptr, {64 * 1024, 300ms});

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished) << result.reason.toStdString();
    ASSERT_EQ(server.RequestsTo(kWebQueryPath).size(), 1);
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(server.RequestsTo(kWebQueryPath).first().body))
                  .queryItemValue(QStringLiteral("doc_id")),
              kLoggedOutQueryDocId);
    // One request per script: a script that fails is given up, not asked for again.
    for (const char* script : {"/s/missing.js", "/s/huge.js", "/s/endless.js"})
        EXPECT_EQ(server.RequestsTo(script).size(), 1) << script;
}

TEST_F(ApiWaysTest, ALoginWallOnARouteThatGavePagesIsAThrottleWaitedOut) {
    // Counts the requests for the later page, so that the wall appears once and the repeated
    // request gets the page.
    int walls = 0;
    server.Serve("/someone/", HttpReply::Text(SitePage(false, QStringLiteral("4242"))));
    server.Serve("/", HttpReply::Text(SitePage(false)));
    server.Serve(kWebQueryPath, [&](const HttpRequest& request) {
        const QString variables =
            QUrlQuery(QString::fromUtf8(request.body))
                .queryItemValue(QStringLiteral("variables"), QUrl::FullyDecoded);
        if (!variables.contains(QStringLiteral("after")))
            return Json(
                VisitorQueryPage({WithCode(Post(Image({Candidate(Pic("p1"), 1, 1)}), std::nullopt),
                                           QStringLiteral("P1"))},
                                 true, QStringLiteral("C1")));
        // The later page, throttled once in the visitor's language.
        if (walls++ == 0)
            return Json(R"({"message":"请稍等几分钟再试。","require_login":true,)"
                        R"("igweb_rollout":true,"status":"fail"})",
                        401);
        return Json(
            VisitorQueryPage({WithCode(Post(Image({Candidate(Pic("p2"), 1, 1)}), std::nullopt),
                                       QStringLiteral("P2"))},
                             false));
    });

    const ST_APILISTING result = Read();

    // The wall has the same status and fields as one that would close the route on its first
    // request. What makes it a throttle is that this route has already given the post P1.
    EXPECT_EQ(result.end, ApiListingEnd::Finished) << result.reason.toStdString();
    EXPECT_EQ(listed.size(), 2);
    // The wait of a 429, then the same page again.
    EXPECT_THAT(pauses, ElementsAre(0ms, 1000ms, 0ms));
    // The three requests are the first page, the later page met by the wall, and the later page
    // again with the same cursor.
    EXPECT_EQ(server.RequestsTo(kWebQueryPath).size(), 3);
}

TEST_F(ApiWaysTest, ALoginWallOnTheFirstRequestMovesOnAndIsALoginNeeded) {
    server.Serve("/someone/", HttpReply::Text(SitePage(false, QStringLiteral("4242"))));
    // Apart from the account page every path answers with the wall, so no route has given a page
    // that would make it look like a throttle.
    server.SetFallback([](const HttpRequest&) {
        return Json(R"({"message":"Bitte warte einige Minuten.","require_login":true,)"
                    R"("igweb_rollout":true,"status":"fail"})",
                    401);
    });

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::LoginNeeded);
    // There was no wait even though every route refused. A PleaseWait from every route, tested
    // further down, is waited out instead, so the two classes must not be merged.
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(ApiWaysTest, AnEmptyAccountIsComplete) {
    // The connection is present, with no posts, no further page and a count of 0. That is a
    // complete answer, unlike the null connection above, which only marks the visitor's limit.
    server.Serve(kProfilePath,
                 Json(ProfileWithPosts(QStringLiteral("4242"), Connection({}, false, {}, 0))));
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_TRUE(listed.isEmpty());
    // The profile answer serves the lookup and the (empty) first page.
    EXPECT_EQ(server.RequestsTo(kProfilePath).size(), 1);
}

TEST_F(ApiWaysTest, AServerErrorIsRetriedOnceThenTheNextRouteAsked) {
    LogIn();
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"))));
    server.Serve("/", HttpReply::Text(SitePage(true)));
    // Status 560 is classed as a server error like any other 5xx, and it is given on every
    // request, so the retry fails as well.
    server.Serve(kWebQueryPath, HttpReply::Text("<html>oops</html>", 560));
    server.Serve(kQueryPath,
                 Json(LoggedInQueryPage(
                     {WithCode(Post(Image({Candidate(Pic("one"), 1080, 1080)}), std::nullopt),
                               QStringLiteral("C1"))},
                     false)));
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, (QList<ST_LISTED>{{Pic("one"), QStringLiteral("someone")}}));
    EXPECT_EQ(server.RequestsTo(kWebQueryPath).size(), 2);
    // There is one wait of 500ms for the one retry. Moving on to the next route afterwards adds
    // none.
    EXPECT_THAT(pauses, ElementsAre(500ms));
}

// The text has no igweb_rollout, which is what keeps it a PleaseWait; with that key it would be
// classed as a LoginWall.
const char* const kPleaseWait = R"({"message":"Please wait a few minutes before you try again.",)"
                                R"("require_login":true,"status":"fail"})";

TEST_F(ApiWaysTest, APleaseWaitFromOneRouteMovesOnAtOnceAndIsNotAskedAgain) {
    // The account's normal answers are put in place first, and the lines below then set the two
    // refusing routes. What is left over, the REST feed, is what has to supply the posts.
    account.Serve();
    server.Serve("/", HttpReply::Text(SitePage(false)));
    server.Serve(kWebQueryPath, Json(kPleaseWait, 401));
    server.Serve("/api/v1/feed/user/someone/username/", Json(kPleaseWait, 401));

    const ST_APILISTING result = Read();

    // The visitor query and the username feed said it, the REST feed answers.
    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, account.Expected(QStringLiteral("someone")));
    // Both refusing routes are asked once, even though the listing goes on over several pages of
    // the REST feed.
    EXPECT_EQ(server.RequestsTo(kWebQueryPath).size(), 1);
    EXPECT_EQ(server.RequestsTo("/api/v1/feed/user/someone/username/").size(), 1);
}

TEST_F(ApiWaysTest, APleaseWaitFromEveryRouteIsWaitedOut) {
    LogIn();
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"))));
    // Counts the refusals of the fallback. The REST feed is let through only after four, and the
    // account page and the three refusing routes supply those in the first round.
    int refusals = 0;
    server.SetFallback([&](const HttpRequest& request) {
        // The count is needed so that the REST feed refuses on its first turn. If it answered
        // then, the listing would finish without a wait and the case would not be tested.
        if (request.path == kFeedPath && refusals >= 4)
            return Json(account.Page3());
        ++refusals;
        return Json(kPleaseWait, 401);
    });
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Finished) << result.reason.toStdString();
    EXPECT_FALSE(listed.isEmpty());
    // The REST feed, /graphql/query and the username feed all said it (the
    // page query has no tokens): one wait, then the same routes again.
    EXPECT_THAT(pauses, ElementsAre(1000ms));
}

TEST_F(ApiWaysTest, APrivateAccountWithoutLoginIsNotAskedForItsFeed) {
    // The second argument marks the profile as private. With no session that settles the matter,
    // so no feed, search or query is sent after it.
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"), true)));
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::LoginNeeded);
    EXPECT_THAT(result.reason.toStdString(), HasSubstr("私密账号"));
    EXPECT_EQ(server.RequestCount(), 2); // the account page (not served here), the profile
    EXPECT_EQ(server.RequestsTo(kProfilePath).size(), 1);
}

// --- single posts ---

struct ST_POSTCASE {
    const char* name;
    bool videos;
};

// The parameter comes in through WithParamInterface because ApiWaysTest already derives from Test;
// deriving from TestWithParam as well would bring in a second Test base.
class PostAddress : public ApiWaysTest, public ::testing::WithParamInterface<ST_POSTCASE> {};

TEST_P(PostAddress, ListsThePostsChildrenThroughMediaInfo) {
    // The code decodes to the media id in the path below, 1738108384011212759, so the post is
    // reached without looking up any account. If the decoding were wrong, the request would miss
    // the served path.
    const QString code = QStringLiteral("BgfAF3KHdfX");
    server.Serve("/api/v1/media/1738108384011212759/info/",
                 Json(MediaInfo(Post(Carousel({Image({Candidate(Pic("c1"), 1080, 1080)}),
                                               VideoOf(Pic("v_small") + QStringLiteral(".mp4"),
                                                       Pic("v_large") + QStringLiteral(".mp4"),
                                                       Pic("v_cover")),
                                               Image({Candidate(Pic("c3"), 640, 640)})}),
                                     QStringLiteral("Beach")),
                                QStringLiteral("owner.name"))));
    videos = GetParam().videos;

    const ST_APILISTING result = Read(code);

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    // The album was set up with the name someone. The owner is read from the answer, since a post
    // address alone does not say whose post it is.
    EXPECT_EQ(result.ownerName, QStringLiteral("owner.name"));
    // The order of the carousel has to be kept: c1, the video if asked for, c3. With videos off
    // the list closes up and leaves no gap.
    QList<ST_LISTED> expected{{Pic("c1"), QStringLiteral("Beach")}};
    // The video's largest version; its cover never stands in for it.
    if (videos)
        expected.append({Pic("v_large") + QStringLiteral(".mp4"), QStringLiteral("Beach")});
    expected.append({Pic("c3"), QStringLiteral("Beach")});
    EXPECT_EQ(listed, expected);
    // The single request is the media info itself: no account page, no token page and no retry.
    EXPECT_EQ(server.RequestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Videos, PostAddress,
                         ::testing::Values(ST_POSTCASE{"VideosOn", true},
                                           ST_POSTCASE{"VideosOff", false}));

TEST_F(ApiWaysTest, APostOfARetiredApiPathIsNoMissingPost) {
    server.Serve("/api/v1/media/1738108384011212759/info/", Json("{}", 404));
    // Here 404 means that the route is closed, not that the post is gone. Without a session the
    // result is therefore LoginNeeded.
    const ST_APILISTING result = Read(QStringLiteral("BgfAF3KHdfX"));
    EXPECT_EQ(result.end, ApiListingEnd::LoginNeeded);
    EXPECT_THAT(result.reason.toStdString(), HasSubstr("帖子接口（此接口已停用（HTTP 404））"));
}

// --- paging that goes round in circles ---

struct ST_APIPAGINGCASE {
    const char* name;
    // The page for a request's cursor (empty: the first page).
    std::function<QByteArray(const QString& cursor, CPublicAccount&)> page;
    // Goes into the album as the reader's page limit. The endless cases that must be noticed by
    // other means leave it at the default.
    int maxPages;
    // An upper bound, not an exact count: the reader may notice the circle earlier, but it may not
    // go on past this many feed requests.
    int feedRequestsAtMost;
};

void PrintTo(const ST_APIPAGINGCASE& c, std::ostream* os) {
    *os << c.name;
}

class ApiPaging : public ApiWaysTest, public ::testing::WithParamInterface<ST_APIPAGINGCASE> {};

TEST_P(ApiPaging, EndsCutShortWithinBoundedRequests) {
    // The session and the served profile lead the reader to the REST feed, the route whose paging
    // is under test.
    LogIn();
    maxPages = GetParam().maxPages;
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"))));
    // The cursor of each request comes back as max_id and is handed to the case's page function,
    // so a case can answer without end and keeps no state of its own.
    server.Serve(kFeedPath, [this](const HttpRequest& request) {
        const QString cursor =
            QUrlQuery(QString::fromLatin1(request.query)).queryItemValue(QStringLiteral("max_id"));
        return Json(GetParam().page(cursor, account));
    });

    const ST_APILISTING result = Read();

    // A listing that was stopped must not be reported as Finished, because posts behind the broken
    // paging may not have been seen.
    EXPECT_EQ(result.end, ApiListingEnd::CutShort);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_LE(server.RequestsTo(kFeedPath).size(), GetParam().feedRequestsAtMost);
}

// The picture address and the code are both made from the given code. The same code therefore
// gives the same post again, and a new code gives one the reader has not seen.
QJsonObject NumberedPost(CPublicAccount& account, const QString& code) {
    return WithCode(Post(Image({Candidate(account.Pic("p") + code, 1, 1)}), std::nullopt), code);
}

const ST_APIPAGINGCASE API_PAGING_CASES[] = {
    {"AlternatingCursors",
     [](const QString& cursor, CPublicAccount& account) {
         // The cursors run empty, A, B and then A again, while the posts x, Ax and Bx are all new.
         // Only the repeated cursor gives the circle away, after three or at most four requests.
         const QString next =
             cursor == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A");
         return FeedPage({NumberedPost(account, cursor + QStringLiteral("x"))}, true, next);
     },
     kDefaultMaxPages, 4},
    {"NewCursorEveryPageSameItems",
     [](const QString& cursor, CPublicAccount& account) {
         // The cursors n, nn, nnn are always new but the post is always the same, so comparing
         // cursors would not help. The reader has to notice that a page brought nothing new.
         return FeedPage({NumberedPost(account, QStringLiteral("same"))}, true,
                         cursor + QStringLiteral("n"));
     },
     kDefaultMaxPages, 3},
    {"MoreAvailableWithEmptyItems",
     [](const QString& cursor, CPublicAccount&) {
         // A page that promises more but has no items ends the route after one request, however
         // fresh its cursor is.
         return FeedPage({}, true, cursor + QStringLiteral("n"));
     },
     kDefaultMaxPages, 1},
    {"NewItemsForEverReachTheBound",
     [](const QString& cursor, CPublicAccount& account) {
         // Nothing repeats here: the first request gives post n and cursor n, the second post nn
         // and cursor nn, and so on. Only the page limit can end it, so the limit and the allowed
         // number of requests are both 6.
         return FeedPage({NumberedPost(account, cursor + QStringLiteral("n"))}, true,
                         cursor + QStringLiteral("n"));
     },
     6, 6},
};

INSTANTIATE_TEST_SUITE_P(Shapes, ApiPaging, ::testing::ValuesIn(API_PAGING_CASES));

} // namespace
