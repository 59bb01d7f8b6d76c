/*
 * Sends requests through the engine to a loopback server, then checks the Cookie header that
 * arrived there and what the shared jar holds. Cookies get into the jar by a Set-Cookie header, by
 * a direct Insert or from a cookies.txt file. The jar is one instance for the whole process, so
 * the cases rely on the fixture clearing it first. A reply has to be served before Send, and the
 * server's request log is read after it.
 */
#include "EngineFixture.h"

#include "TestSupport.h"

#include <QDateTime>

using testsupport::HttpReply;

namespace {
qint64 InOneDay() {
    return QDateTime::currentSecsSinceEpoch() + 86400;
}
} // namespace

TEST_F(EngineTest, CookieSetByOneResponseGoesWithTheNextRequest) {
    server.Serve("/set", HttpReply::Text("ok").WithHeader("Set-Cookie", "sid=abc; Path=/"));
    server.Serve("/next", HttpReply::Text("ok"));
    ASSERT_TRUE(Send("/set"));
    EXPECT_EQ(CCookieJar::Instance().Value(QStringLiteral("127.0.0.1"), QStringLiteral("sid")),
              QStringLiteral("abc"));
    ASSERT_TRUE(Send("/next"));
    // The log holds /set first and /next last. Name and value travel, the Path attribute does not.
    EXPECT_EQ(server.Requests().last().Header("Cookie"), "sid=abc");
}

TEST_F(EngineTest, CookieSetOnARedirectIsKeptAndSent) {
    server.Serve("/login",
                 HttpReply::Redirect("/home").WithHeader("Set-Cookie", "token=t1; Path=/"));
    server.Serve("/home", HttpReply::Text("home"));
    ASSERT_TRUE(Send("/login"));
    // One Send covers both hops, so the cookie has to be in the jar before the redirect is
    // followed.
    EXPECT_EQ(server.RequestsTo("/home").last().Header("Cookie"), "token=t1");
    EXPECT_EQ(CCookieJar::Instance().Value(QStringLiteral("127.0.0.1"), QStringLiteral("token")),
              QStringLiteral("t1"));
}

TEST_F(EngineTest, ResponseCanRemoveACookie) {
    CCookieJar::Instance().Insert(QStringLiteral("old"), QStringLiteral("1"),
                                  QStringLiteral("127.0.0.1"), QStringLiteral("/"), InOneDay(),
                                  false, false);
    server.Serve("/logout",
                 HttpReply::Text("bye").WithHeader("Set-Cookie", "old=; Path=/; Max-Age=0"));
    ASSERT_TRUE(Send("/logout"));
    // The cookie still goes out with the request whose response removes it. This proves it was in
    // the jar, so the empty jar below is the work of Max-Age=0.
    EXPECT_EQ(server.Requests().last().Header("Cookie"), "old=1");
    EXPECT_TRUE(CCookieJar::Instance().Cookies().isEmpty());
}

TEST_F(EngineTest, BrowserCookiesMatchingTheAddressAreSent) {
    CCookieJar& jar = CCookieJar::Instance();
    const qint64 later = InOneDay();
    jar.Insert(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("127.0.0.1"),
               QStringLiteral("/"), later, false, true);
    jar.Insert(QStringLiteral("deep"), QStringLiteral("2"), QStringLiteral("127.0.0.1"),
               QStringLiteral("/other"), later, false, false);
    jar.Insert(QStringLiteral("elsewhere"), QStringLiteral("4"), QStringLiteral(".example.com"),
               QStringLiteral("/"), later, false, false);
    server.Serve("/page", HttpReply::Text("ok"));
    ASSERT_TRUE(Send("/page"));
    EXPECT_EQ(server.Requests().last().Header("Cookie"), "a=1");
    EXPECT_EQ(jar.Cookies().size(), 3); // what was not sent is kept
}

TEST_F(EngineTest, CookiesTxtFeedsTheRequests) {
    const QString file = FilePath("cookies.txt");
    const QByteArray later = QByteArray::number(InOneDay());
    ASSERT_TRUE(
        testsupport::WriteAll(file, "# Netscape HTTP Cookie File\n"
                                    "127.0.0.1\tFALSE\t/\tFALSE\t" +
                                        later +
                                        "\tcsrftoken\tXYZ\n"
                                        "#HttpOnly_127.0.0.1\tFALSE\t/\tFALSE\t0\tsessionid\tS1\r\n"
                                        ".instagram.com\tTRUE\t/\tTRUE\t" +
                                        later +
                                        "\tds_user\tme\n"
                                        "127.0.0.1\tFALSE\t/\tFALSE\t1000\texpired\tgone\n"
                                        "broken line\n"));
    // Counted are csrftoken, sessionid (expiry 0 means a session cookie, not an expired one) and
    // ds_user. The comment, the cookie that ended at second 1000 and the line without tabs are
    // not.
    EXPECT_EQ(CCookieJar::Instance().LoadNetscapeFile(file), 3);
    server.Serve("/page", HttpReply::Text("ok"));
    ASSERT_TRUE(Send("/page"));
    const QByteArray sent = server.Requests().last().Header("Cookie");
    EXPECT_TRUE(sent == "csrftoken=XYZ; sessionid=S1" || sent == "sessionid=S1; csrftoken=XYZ")
        << sent.toStdString();
    EXPECT_EQ(CCookieJar::Instance().Value(QStringLiteral("www.instagram.com"),
                                           QStringLiteral("ds_user")),
              QStringLiteral("me"));
}
