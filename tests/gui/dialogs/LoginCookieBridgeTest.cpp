#include "dialogs/LoginCookieBridge.h"
#include "HttpTestServer.h"
#include "LoginRestartPhases.h"
#include "TestSupport.h"
#include "dialogs/DlgWebOpen.h"
#include "net/CookieJar.h"
#include "net/FetchURL.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::HttpReply;
using testsupport::HttpTestServer;

namespace {

const QString HOST = QStringLiteral("127.0.0.1");

// The log is cleared first, so the header belongs to this fetch and not to an earlier one for the
// same path. The result is also empty when no request arrived, which is why the fetch itself is
// checked.
QByteArray CookieHeaderOfEngineRequest(HttpTestServer& server, const QByteArray& path) {
    server.ClearRequests();
    ST_URLREQUEST request(server.Url(path.constData()));
    CURLSource2 source;
    EXPECT_TRUE(FetchURL(request, source, 0));
    const QList<testsupport::HttpRequest> seen = server.RequestsTo(path);
    return seen.isEmpty() ? QByteArray() : seen.constFirst().Header("Cookie");
}

// The browser delivers cookies asynchronously, so this polls the jar while qWaitFor keeps the
// event loop running, and gives up with false after 15 seconds. An empty value waits until the
// cookie is gone.
bool JarValueBecomes(const QString& name, const QString& value) {
    return QTest::qWaitFor([&] { return CCookieJar::Instance().Value(HOST, name) == value; },
                           15000);
}

class LoginCookieBridge : public ::testing::Test {
protected:
    void SetUp() override { CCookieJar::Instance().Clear(); }
    void TearDown() override { CCookieJar::Instance().Clear(); }
};

TEST_F(LoginCookieBridge, LoginInTheBrowserMakesEngineRequestsRunAsTheUser) {
    HttpTestServer server;
    server.Serve("/login", HttpReply::Text("<p>welcome</p>")
                               .WithHeader("Set-Cookie", "session=s3cr3t; Path=/; HttpOnly"));
    // Max-Age=0 tells the browser to drop the cookie at once, so the logout arrives as a removal
    // and not as a new value.
    server.Serve(
        "/logout",
        HttpReply::Text("<p>bye</p>").WithHeader("Set-Cookie", "session=; Path=/; Max-Age=0"));
    server.Serve("/albums", HttpReply::Text("albums"));
    StartLoginCookieBridge();
    StartLoginCookieBridge(); // a second start must not double the bridge

    CDlgWebOpen window(server.Url("/login"));
    window.show();
    ASSERT_TRUE(JarValueBecomes(QStringLiteral("session"), QStringLiteral("s3cr3t")));
    EXPECT_TRUE(CookieHeaderOfEngineRequest(server, "/albums").contains("session=s3cr3t"));

    // Logging out in the browser takes the session away from the engine too.
    window.findChild<QLineEdit*>(QStringLiteral("edit1001"))->setText(server.Url("/logout"));
    window.OpenAddress();
    ASSERT_TRUE(JarValueBecomes(QStringLiteral("session"), QString()));
    // The name is searched with its equals sign, so a session cookie sent with an empty value
    // would fail as well.
    EXPECT_FALSE(CookieHeaderOfEngineRequest(server, "/albums").contains("session="));
}

// The test program run again as one phase of a later run of the program
// (LoginRestartPhases.h), its per-user folders in userFolders.
void RunPhase(const char* phase, const QTemporaryDir& userFolders, const HttpTestServer& server) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(LOGIN_PHASE_VARIABLE), QString::fromLatin1(phase));
    env.insert(QStringLiteral("XDG_DATA_HOME"), userFolders.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), userFolders.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("KESTREL_LOGIN_URL"), server.Url("/login"));
    env.insert(QStringLiteral("KESTREL_REFRESH_URL"), server.Url("/refresh"));
    env.insert(QStringLiteral("KESTREL_CHECK_URL"), server.Url("/albums"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    const bool ended = child.waitForFinished(60000);
    const QByteArray output = child.readAll();
    EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        << phase << " phase ended with " << child.exitCode() << ":\n"
        << output.constData();
}

// kestrel-cli of the window's settings folder, listing /acct on the server.
QString RunCliOnTheWindowsLogin(const QTemporaryDir& userFolders, const HttpTestServer& server) {
    QProcess cli;
    cli.setProcessChannelMode(QProcess::MergedChannels);
    cli.start(testsupport::ProgramPath(QStringLiteral("kestrel-cli")),
              {QStringLiteral("--profile"),
               userFolders.filePath(QStringLiteral("data/") + QCoreApplication::applicationName()),
               QStringLiteral("--web-host"), QStringLiteral("127.0.0.1:%1").arg(server.Port()),
               QStringLiteral("--listing"), QStringLiteral("legacy"), QStringLiteral("--save"),
               userFolders.filePath(QStringLiteral("save")),
               QStringLiteral("http://www.instagram.com/acct")});
    EXPECT_TRUE(cli.waitForFinished(30000));
    return QString::fromUtf8(cli.readAll());
}

TEST_F(LoginCookieBridge, ALoginOutlivesTheProgram) {
    HttpTestServer server;
    server.Serve("/login", HttpReply::Text("<p>welcome</p>")
                               .WithHeader("Set-Cookie", "session=s1; Path=/")
                               .WithHeader("Set-Cookie", "remember=kept; Path=/; Max-Age=86400"));
    server.Serve("/albums", HttpReply::Text("albums"));
    QTemporaryDir userFolders;
    ASSERT_TRUE(userFolders.isValid());
    const auto runPhase = [&](const char* phase) { RunPhase(phase, userFolders, server); };

    runPhase("login");
    runPhase("check");
    const QList<testsupport::HttpRequest> seen = server.RequestsTo("/albums");
    ASSERT_EQ(seen.size(), 1);
    const QByteArray cookies = seen.constFirst().Header("Cookie");
    EXPECT_TRUE(cookies.contains("remember=kept"));
    EXPECT_TRUE(cookies.contains("session=s1")) << "session cookies are kept across runs too";

    // kestrel-cli of the same settings folder runs with the window's login.
    server.Serve("/acct", HttpReply::Text("{}"));
    const QString said = RunCliOnTheWindowsLogin(userFolders, server);
    EXPECT_TRUE(said.contains(QStringLiteral("使用登录窗口保存的登录信息"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("s1"))) << "no secret in any output";
    const QList<testsupport::HttpRequest> listed = server.RequestsTo("/acct");
    ASSERT_FALSE(listed.isEmpty()) << said.toStdString();
    EXPECT_TRUE(listed.constFirst().Header("Cookie").contains("session=s1"));
}

// What the service refreshes during a window run is sent by the next run of
// the window and of kestrel-cli, by way of the login window's own store.
TEST_F(LoginCookieBridge, TheSessionARunRefreshesIsKeptInTheStore) {
    HttpTestServer server;
    server.Serve("/login", HttpReply::Text("<p>welcome</p>")
                               .WithHeader("Set-Cookie", "session=s1; Path=/")
                               .WithHeader("Set-Cookie", "ds_user_id=77; Path=/; Max-Age=86400")
                               .WithHeader("Set-Cookie", "csrftoken=stale; Path=/; Max-Age=86400")
                               .WithHeader("Set-Cookie", "claim=c1; Path=/; Max-Age=86400")
                               .WithHeader("Set-Cookie", "remember=kept; Path=/; Max-Age=86400"));
    server.Serve("/refresh", HttpReply::Text("{}")
                                 .WithHeader("Set-Cookie", "csrftoken=fresh; Path=/; Max-Age=86400")
                                 .WithHeader("Set-Cookie", "claim=; Path=/; Max-Age=0"));
    server.Serve("/albums", HttpReply::Text("albums"));
    // kestrel-cli's run refreshes the session in its turn.
    server.Serve("/acct", HttpReply::Text("{}")
                              .WithHeader("Set-Cookie", "rur=cli1; Path=/; Max-Age=86400")
                              .WithHeader("Set-Cookie", "remember=; Path=/; Max-Age=0"));
    QTemporaryDir userFolders;
    ASSERT_TRUE(userFolders.isValid());

    RunPhase("login", userFolders, server);
    RunPhase("refresh", userFolders, server);
    RunPhase("check", userFolders, server);
    const QList<testsupport::HttpRequest> seen = server.RequestsTo("/albums");
    ASSERT_EQ(seen.size(), 1);
    const QByteArray window = seen.constFirst().Header("Cookie");
    EXPECT_TRUE(window.contains("csrftoken=fresh")) << window.constData();
    EXPECT_TRUE(window.contains("session=s1")) << window.constData();
    EXPECT_FALSE(window.contains("claim=")) << "a cookie the service deleted stays deleted";

    const QString said = RunCliOnTheWindowsLogin(userFolders, server);
    EXPECT_FALSE(said.contains(QStringLiteral("fresh"))) << "no secret in any output";
    const QList<testsupport::HttpRequest> listed = server.RequestsTo("/acct");
    ASSERT_FALSE(listed.isEmpty()) << said.toStdString();
    const QByteArray cli = listed.constFirst().Header("Cookie");
    EXPECT_TRUE(cli.contains("csrftoken=fresh")) << cli.constData();
    EXPECT_FALSE(cli.contains("claim=")) << cli.constData();

    // And the window's next start sends what kestrel-cli refreshed.
    server.ClearRequests();
    RunPhase("check", userFolders, server);
    const QList<testsupport::HttpRequest> again = server.RequestsTo("/albums");
    ASSERT_EQ(again.size(), 1);
    const QByteArray next = again.constFirst().Header("Cookie");
    EXPECT_TRUE(next.contains("rur=cli1") && next.contains("csrftoken=fresh")) << next.constData();
    EXPECT_FALSE(next.contains("remember=")) << next.constData();
}

} // namespace
