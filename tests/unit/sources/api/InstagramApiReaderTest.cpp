// The web API reader over the real request engine, against answers shaped like
// the service's on the loopback server.
#include "sources/api/InstagramApiReader.h"
#include "sources/api/ApiAddresses.h"
#include "sources/api/InstagramApiFetch.h"

#include "ApiFixtures.h"
#include "HttpTestServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include "net/CookieJar.h"
#include "net/URLSource2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace apifixture;
using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::Le;
using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

class ApiReaderTest : public ::testing::Test {
protected:
    ApiReaderTest() { CCookieJar::Instance().Clear(); }
    ~ApiReaderTest() override { CCookieJar::Instance().Clear(); }

    ST_INSTAGRAMAPIALBUM Album() const {
        ST_INSTAGRAMAPIALBUM album;
        album.albumName = QStringLiteral("someone");
        album.accountName = QStringLiteral("someone");
        album.apiBase = server.Url("/");
        // Logged in, the REST feed is the first way.
        album.loggedIn = loggedIn || HasInstagramSession(album.apiBase);
        return album;
    }

    // Lists through the real engine; pauses are recorded, not waited for,
    // unless realPauses is set.
    ST_APILISTING Read(const ST_INSTAGRAMAPIALBUM& album) {
        CInstagramApiReader reader(
            [this](const ST_APIREQUEST& request) { return fetch(request); },
            [this](const QString& address, const QString& caption) {
                listed.append({address, caption});
            },
            [this] { return abort.load() || (stopAfter >= 0 && listed.size() >= stopAfter); });
        reader.SetPacing(pacing);
        if (!realPauses) {
            reader.SetSleeper([this](std::chrono::milliseconds pause) {
                pauses.append(pause);
                return true;
            });
        }
        reader.SetStatusSink([this](const QString& text) { statusTexts.append(text); });
        return reader.ReadInstagramApi(album);
    }
    ST_APILISTING Read() { return Read(Album()); }

    QStringList Targets() const {
        QStringList targets;
        for (const HttpRequest& request : server.Requests())
            targets.append(QString::fromLatin1(request.target));
        return targets;
    }

    testsupport::HttpTestServer server;
    CPublicAccount account{server};
    ST_APIPACING pacing{3000ms, 5000ms, 1500ms, 4};
    bool realPauses = false;
    bool loggedIn = true;
    CInstagramApiReader::RequestFetch fetch = MakeInstagramApiFetch(&abort);
    std::atomic<bool> abort{false};
    qsizetype stopAfter = -1;
    QList<ST_LISTED> listed;
    QList<std::chrono::milliseconds> pauses;
    QStringList statusTexts;
};

TEST_F(ApiReaderTest, ListsEveryPageOfAPublicAccountInOrder) {
    account.Serve();

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, account.Expected(QStringLiteral("someone")));
    EXPECT_EQ(result.pictures, 5);
    // more_available false on the third page ends the listing there. The home
    // page (not served here) was asked for the tokens of the site's own queries.
    EXPECT_THAT(Targets(),
                ElementsAre(QStringLiteral("/someone/"),
                            QStringLiteral("/api/v1/users/web_profile_info/?username=someone"),
                            QStringLiteral("/"), QStringLiteral("/api/v1/feed/user/4242/?count=12"),
                            QStringLiteral("/api/v1/feed/user/4242/?count=12&max_id=3100_4242"),
                            QStringLiteral("/api/v1/feed/user/4242/?count=12&max_id=3000_4242")));
    EXPECT_EQ(result.requests, 6);
    // One random pause before each page after the first, within the bounds.
    ASSERT_EQ(pauses.size(), 2);
    EXPECT_THAT(pauses, Each(AllOf(Ge(3000ms), Le(5000ms))));
}

TEST_F(ApiReaderTest, SendsTheHeadersOfTheBrowsersWebPages) {
    account.Serve();
    CCookieJar::Instance().Insert(QStringLiteral("csrftoken"), QStringLiteral("tok3n"),
                                  QStringLiteral("127.0.0.1"), QStringLiteral("/"),
                                  QDateTime::currentSecsSinceEpoch() + 3600, false, false);
    Read();

    // The account page and the home page (not served here, and asked as a
    // browser navigates to them) and the API's four answers.
    ASSERT_EQ(server.RequestCount(), 6);
    const QByteArray referer = server.Url("/someone/").toLatin1();
    for (const HttpRequest& request : server.Requests()) {
        if (request.Header("Sec-Fetch-Mode") == "navigate") {
            EXPECT_FALSE(request.HasHeader("X-IG-App-ID")) << request.target.toStdString();
            EXPECT_FALSE(request.HasHeader("X-Requested-With")) << request.target.toStdString();
            EXPECT_EQ(request.Header("Sec-Fetch-Dest"), "document");
            continue;
        }
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.Header("X-IG-App-ID"), "936619743392459");
        EXPECT_EQ(request.Header("X-Requested-With"), "XMLHttpRequest");
        EXPECT_EQ(request.Header("X-ASBD-ID"), "359341");
        EXPECT_EQ(request.Header("X-CSRFToken"), "tok3n");
        EXPECT_EQ(request.Header("Referer"), referer);
        EXPECT_EQ(request.Header("Cookie"), "csrftoken=tok3n");
        EXPECT_THAT(request.Header("User-Agent").toStdString(),
                    AllOf(HasSubstr("Windows NT 10.0"), HasSubstr("Chrome/")));
    }
}

TEST_F(ApiReaderTest, NoCsrfHeaderWithoutAUsableToken) {
    account.Serve();
    Read();
    ASSERT_EQ(server.RequestCount(), 6);
    EXPECT_FALSE(server.Requests().first().HasHeader("X-CSRFToken"));

    // A value that is no plain token never reaches the header block.
    CCookieJar::Instance().Insert(QStringLiteral("csrftoken"), QStringLiteral("a b,c"),
                                  QStringLiteral("127.0.0.1"), QStringLiteral("/"),
                                  QDateTime::currentSecsSinceEpoch() + 3600, false, false);
    server.ClearRequests();
    Read();
    ASSERT_EQ(server.RequestCount(), 6);
    for (const HttpRequest& request : server.Requests())
        EXPECT_FALSE(request.HasHeader("X-CSRFToken"));
}

TEST_F(ApiReaderTest, CookiesOfALoadedCookiesFileGoToTheApi) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cookies.txt"));
    ASSERT_TRUE(testsupport::WriteAll(path,
                                      "# Netscape HTTP Cookie File\n"
                                      "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tcsrftoken\tc1\n"
                                      "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tsessionid\ts2\n"
                                      ".example.com\tTRUE\t/\tFALSE\t4102444800\tother\tx\n"));
    ASSERT_EQ(CCookieJar::Instance().LoadNetscapeFile(path), 3);
    account.Serve();
    // A private account lists when the jar holds a session.
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"), true)));

    const ST_INSTAGRAMAPIALBUM album = Album();
    EXPECT_TRUE(album.loggedIn);
    const ST_APILISTING result = Read(album);

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_EQ(result.pictures, 5);
    for (const HttpRequest& request : server.Requests()) {
        const QList<QByteArray> cookies = request.Header("Cookie").split(';');
        QList<QByteArray> trimmed;
        for (const QByteArray& cookie : cookies)
            trimmed.append(cookie.trimmed());
        EXPECT_THAT(trimmed, ::testing::UnorderedElementsAre("csrftoken=c1", "sessionid=s2"));
        // Pages are navigations, without the API's headers.
        if (request.Header("Sec-Fetch-Mode") != "navigate") {
            EXPECT_EQ(request.Header("X-CSRFToken"), "c1");
        }
    }
}

TEST_F(ApiReaderTest, WaitsOutTooManyRequestsWithGrowingPauses) {
    account.Serve();
    int refusals = 0;
    server.Serve(kFeedPath, [&](const HttpRequest& request) {
        if (request.query == "count=12&max_id=3100_4242" && refusals < 2) {
            ++refusals;
            return Json(R"({"message":"Please wait a few minutes","status":"fail"})", 429);
        }
        if (request.query == "count=12")
            return Json(account.Page1());
        if (request.query == "count=12&max_id=3100_4242")
            return Json(account.Page2());
        return Json(account.Page3());
    });

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, account.Expected(QStringLiteral("someone")));
    EXPECT_EQ(server.RequestsTo(kFeedPath).size(), 5);
    EXPECT_THAT(statusTexts, ElementsAre(QStringLiteral("请求过于频繁，2秒后重试"),
                                         QStringLiteral("请求过于频繁，3秒后重试")));
    // page pause, two growing waits, page pause
    ASSERT_EQ(pauses.size(), 4);
    EXPECT_EQ(pauses.at(1), 1500ms);
    EXPECT_EQ(pauses.at(2), 3000ms);
}

TEST_F(ApiReaderTest, GivesUpAfterTheBoundKeepingWhatWasFound) {
    account.Serve();
    server.Serve(kFeedPath, [&](const HttpRequest& request) {
        return request.query == "count=12" ? Json(account.Page1()) : Json("{}", 429);
    });
    pacing = {1ms, 2ms, 1ms, 2};
    realPauses = true; // the shortened pauses are really waited

    const ST_APILISTING result = Read();

    // What was listed stays; the listing says it was cut short and why.
    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    EXPECT_EQ(result.reason, CApiAnswerClass::Describe(ApiAnswerKind::RateLimited));
    EXPECT_EQ(listed, account.Expected(QString()).mid(0, 1));
    EXPECT_EQ(server.RequestsTo(kFeedPath).size(), 1 + 3); // the page, then 429 three times
    EXPECT_EQ(statusTexts.size(), 2);
}

struct LoginCase {
    const char* name;
    std::function<void(testsupport::HttpTestServer&, CPublicAccount&)> script;
    bool loggedIn = true;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginNeeded : public ApiReaderTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginNeeded, EndsTheListingAndSaysSo) {
    account.Serve();
    loggedIn = GetParam().loggedIn;
    GetParam().script(server, account);

    const ST_APILISTING result = Read();

    EXPECT_EQ(result.end, ApiListingEnd::LoginNeeded);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_LE(server.RequestsTo(kFeedPath).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LoginNeeded,
    ::testing::Values(
        LoginCase{"Unauthorized",
                  [](auto& server, auto&) {
                      server.Serve(kProfilePath, Json(R"({"message":"","status":"fail"})", 401));
                  }},
        LoginCase{"ForbiddenFeed",
                  [](auto& server, auto&) { server.Serve(kFeedPath, Json("{}", 403)); }},
        LoginCase{"RedirectToLoginPage",
                  [](auto& server, auto&) {
                      server.Serve(kProfilePath,
                                   HttpReply::Redirect("/accounts/login/?next=%2Fsomeone%2F"));
                      server.Serve("/accounts/login/", HttpReply::Text("<html>log in</html>"));
                  }},
        LoginCase{"RedirectToChallenge",
                  [](auto& server, auto&) {
                      server.Serve(kFeedPath, HttpReply::Redirect("/challenge/?next=/api/"));
                      server.Serve("/challenge/", HttpReply::Text("<html>check</html>"));
                  }},
        LoginCase{"LoginRequiredAnswer",
                  [](auto& server, auto&) {
                      server.Serve(kFeedPath,
                                   Json(R"({"message":"login_required","status":"fail"})", 400));
                  }},
        LoginCase{"PrivateAccountWithoutLogin",
                  [](auto& server, auto&) {
                      server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"), true)));
                  },
                  false}));

TEST_F(ApiReaderTest, AnUnknownAccountListsNothing) {
    server.Serve(kProfilePath, Json(R"({"data":{"user":null},"status":"ok"})"));
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    // The account page (404), web_profile_info, topsearch, the home page for
    // the tokens and the feed by name, which names the account; its 404
    // speaks of a retired path, not of the account.
    EXPECT_EQ(server.RequestCount(), 5);
    EXPECT_THAT(result.reason.toStdString(),
                AllOf(HasSubstr("账号页面（账号不存在）"), HasSubstr("用户名动态（此接口已停用")));
}

TEST_F(ApiReaderTest, AnIdThatIsNoNumberNeverBecomesAPath) {
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("../../accounts/edit"))));
    server.SetFallback([](const HttpRequest&) { return Json("{}"); });
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    for (const QString& target : Targets())
        EXPECT_FALSE(target.contains(QStringLiteral("accounts"))) << target.toStdString();
}

TEST_F(ApiReaderTest, NumericIdsAndCursorsAreTakenAndCursorsEscaped) {
    server.Serve(kProfilePath, Json(Profile(4242)));
    server.Serve(kFeedPath, [&](const HttpRequest& request) {
        if (request.query == "count=12")
            return Json(FeedPage({Post(Image({Candidate(account.Pic("a"), 1, 1)}), std::nullopt)},
                                 true, QStringLiteral("a&b=c d")));
        return Json(account.Page3());
    });
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Finished);
    EXPECT_THAT(
        Targets(),
        ElementsAre(QStringLiteral("/someone/"),
                    QStringLiteral("/api/v1/users/web_profile_info/?username=someone"),
                    QStringLiteral("/"), QStringLiteral("/api/v1/feed/user/4242/?count=12"),
                    QStringLiteral("/api/v1/feed/user/4242/?count=12&max_id=a%26b%3Dc%20d")));
}

TEST_F(ApiReaderTest, ACursorThatDoesNotMoveEndsTheListing) {
    server.Serve(kProfilePath, Json(Profile(QStringLiteral("4242"))));
    server.Serve(kFeedPath,
                 Json(FeedPage({Post(Image({Candidate(account.Pic("a"), 1, 1)}), std::nullopt)},
                               true, QStringLiteral("same"))));
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::CutShort);
    EXPECT_EQ(server.RequestsTo(kFeedPath).size(), 2);
}

TEST_F(ApiReaderTest, TheStopCheckEndsTheListingAfterThePictureHandedOver) {
    account.Serve();
    stopAfter = 2; // inside the carousel of page 2
    const ST_APILISTING result = Read();
    EXPECT_EQ(result.end, ApiListingEnd::Stopped);
    EXPECT_EQ(listed, account.Expected(QString()).mid(0, 2));
    EXPECT_EQ(server.RequestsTo(kFeedPath).size(), 2);
}

TEST_F(ApiReaderTest, AStopEndsALongPauseAtOnce) {
    account.Serve();
    pacing = {60s, 60s, 60s, 4};
    realPauses = true;
    std::thread stopper([this] {
        ASSERT_TRUE(server.WaitForRequests(4, 5000));
        std::this_thread::sleep_for(50ms);
        abort = true;
    });
    const auto started = std::chrono::steady_clock::now();
    const ST_APILISTING result = Read();
    stopper.join();
    EXPECT_EQ(result.end, ApiListingEnd::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(server.RequestCount(), 4);
}

TEST(ApiAddresses, AreBuiltFromANormalizedBase) {
    const QString base = QStringLiteral(" https://www.instagram.com// ");
    EXPECT_EQ(CApiAddresses::ProfileAddress(base, QStringLiteral("a.b_c")),
              QStringLiteral("https://www.instagram.com/api/v1/users/web_profile_info/"
                             "?username=a.b_c"));
    EXPECT_EQ(CApiAddresses::RefererAddress(base, QStringLiteral("x y")),
              QStringLiteral("https://www.instagram.com/x%20y/"));
    EXPECT_EQ(CApiAddresses::LoginAddress(base),
              QStringLiteral("https://www.instagram.com/accounts/login/"));
}

// The engine tells where followed redirects ended, which is how a login page
// served in place of an answer is recognised.
TEST(FinalAddress, IsWhereTheRedirectsEnded) {
    testsupport::HttpTestServer server;
    server.Serve("/start", HttpReply::Redirect("/middle"));
    server.Serve("/middle", HttpReply::Redirect("/end?x=1", 301));
    server.Serve("/end", HttpReply::Text("end"));
    server.Serve("/plain", HttpReply::Text("plain"));
    ST_URLREQUEST request(server.Url("/start"), QString(), 3000);
    CURLSource2 source;
    ASSERT_TRUE(source.SendRequest(request, 0));
    EXPECT_EQ(source.FinalAddress(), server.Url("/end?x=1"));
    request.address = server.Url("/plain");
    ASSERT_TRUE(source.SendRequest(request, 0));
    EXPECT_EQ(source.FinalAddress(), server.Url("/plain"));
    request.address = QStringLiteral("ftp://127.0.0.1/file");
    EXPECT_FALSE(source.SendRequest(request, 0));
    EXPECT_TRUE(source.FinalAddress().isEmpty());
}

} // namespace
