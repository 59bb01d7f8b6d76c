// Redirects are followed hop by hop: each hop carries the cookies of its own
// host, and the headers that carry a token or a session stay with the origin
// the caller addressed.
#include "EngineFixture.h"

#include "TestSupport.h"

#include <QDateTime>

using testsupport::HttpReply;

namespace {
// Lines are separated by CRLF and the last one has no ending.
const QString kSecretHeaders = QStringLiteral("X-CSRFToken: token1\r\nX-IG-WWW-Claim: claim1\r\n"
                                              "X-IG-App-ID: 1");

// Puts a cookie for one host into the process-wide jar, valid for path "/" and for the next hour.
// Every cookie has the value "v", so the tests tell them apart by name.
void HoldCookie(const char* name, const char* host) {
    CCookieJar::Instance().Insert(QString::fromUtf8(name), QStringLiteral("v"),
                                  QString::fromUtf8(host), QStringLiteral("/"),
                                  QDateTime::currentSecsSinceEpoch() + 3600, false, false);
}
} // namespace

TEST_F(EngineTest, SecretsAreNotCarriedToAnotherHostOrPort) {
    HoldCookie("sessionid", "127.0.0.1");
    // A second server has its own port, which makes it another origin even on the same address.
    testsupport::HttpTestServer elsewhere;
    // Answers every path, so a hop that did get through would be counted and would end in status
    // 200 instead of 302.
    elsewhere.SetFallback([](const testsupport::HttpRequest&) { return HttpReply::Text("{}"); });
    struct Case {
        const char* name;
        QString target;
    };
    const Case cases[] = {
        {"another port", elsewhere.Url("/api/v1/x")},
        {"another host", QStringLiteral("http://localhost:%1/api/v1/x").arg(elsewhere.Port())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are counted from zero for each case.
        elsewhere.ClearRequests();
        server.Serve("/api/v1/feed", HttpReply::Redirect(c.target.toUtf8()));
        request.headers = kSecretHeaders;
        ASSERT_TRUE(Send("/api/v1/feed"));
        // The redirect is the answer: nothing reached the other origin.
        EXPECT_EQ(source.StatusCode(), 302);
        EXPECT_EQ(elsewhere.RequestCount(), 0);
        // Proves that the token was really sent to the first origin, so the silence at the other
        // one is not due to missing headers.
        EXPECT_EQ(server.Requests().last().Header("X-CSRFToken"), "token1");
    }
}

TEST_F(EngineTest, SecretsFollowARedirectWithinTheirOrigin) {
    HoldCookie("sessionid", "127.0.0.1");
    // A relative target keeps scheme, host and port, and so stays within the origin.
    server.Serve("/api/v1/old", HttpReply::Redirect("/api/v1/new", 301));
    server.Serve("/api/v1/new", HttpReply::Text("{}"));
    request.headers = kSecretHeaders;
    ASSERT_TRUE(Send("/api/v1/old"));
    const testsupport::HttpRequest hop = server.RequestsTo("/api/v1/new").last();
    EXPECT_EQ(hop.Header("X-CSRFToken"), "token1");
    EXPECT_EQ(hop.Header("X-IG-WWW-Claim"), "claim1");
    EXPECT_EQ(hop.Header("Cookie"), "sessionid=v");
    EXPECT_EQ(source.FinalAddress(), server.Url("/api/v1/new"));
}

// Without secrets a redirect to another host is followed, as a browser
// would, and the other host gets its own cookies, never the first one's.
TEST_F(EngineTest, PlainRedirectToAnotherHostCarriesThatHostsCookies) {
    HoldCookie("sessionid", "127.0.0.1");
    HoldCookie("cdn", "localhost");
    testsupport::HttpTestServer elsewhere;
    elsewhere.Serve("/pic.jpg", HttpReply::Text("picture", 200, "image/jpeg"));
    server.Serve("/pic.jpg",
                 HttpReply::Redirect(
                     QStringLiteral("http://localhost:%1/pic.jpg").arg(elsewhere.Port()).toUtf8())
                     .WithHeader("Set-Cookie", "hop=1; Path=/"));
    ASSERT_TRUE(Send("/pic.jpg"));
    EXPECT_EQ(source.Body(), "picture");
    ASSERT_EQ(elsewhere.RequestCount(), 1);
    // The exact comparison rules out both "sessionid" and the freshly set "hop".
    EXPECT_EQ(elsewhere.Requests().front().Header("Cookie"), "cdn=v");
    EXPECT_EQ(server.Requests().front().Header("Cookie"), "sessionid=v");
    EXPECT_EQ(CCookieJar::Instance().Value(QStringLiteral("127.0.0.1"), QStringLiteral("hop")),
              QStringLiteral("1"));
}

TEST_F(EngineTest, PostTurnsIntoGetOnASeeOtherRedirect) {
    // Status 303 tells the client to fetch the target with GET, so the form data is not posted a
    // second time.
    server.Serve("/form", HttpReply::Redirect("/done", 303));
    server.Serve("/done", HttpReply::Text("done"));
    request.verb = QStringLiteral("POST");
    request.postData = QByteArray("a=1");
    ASSERT_TRUE(Send("/form"));
    EXPECT_EQ(server.RequestsTo("/form").last().method, "POST");
    EXPECT_EQ(server.RequestsTo("/done").last().method, "GET");
    EXPECT_EQ(source.Body(), "done");
}
