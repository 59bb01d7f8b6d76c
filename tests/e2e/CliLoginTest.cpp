// Where kestrel-cli takes its login from: the login window's store of the
// settings folder, the user's own browser, a cookies.txt; and the session the
// service refreshes during a run is the one the next run sends.
#include "BrowserCookieFixtures.h"
#include "CliFixture.h"

#include <QFile>

#include <sys/stat.h>

using namespace e2e;
using testsupport::HttpReply;

namespace {

using mediapage::Picture;

const QList<mediapage::ST_ITEM> TWO_PICTURES = {Picture(QStringLiteral("301_5"), QString()),
                                                Picture(QStringLiteral("302_5"), QString())};
const QString LOOPBACK = QStringLiteral("127.0.0.1");

class CliLoginTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        ASSERT_TRUE(homeDir.isValid());
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "PATH"})
            saved.append(qgetenv(name));
        qputenv("HOME", homeDir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (homeDir.path() + QStringLiteral("/.config")).toUtf8());
        // A keyring tool of the test's own making comes first.
        ASSERT_TRUE(QDir().mkpath(homeDir.filePath(QStringLiteral("bin"))));
        qputenv("PATH", homeDir.filePath(QStringLiteral("bin")).toUtf8() + ':' + saved[2]);
        ServeAccount(TWO_PICTURES);
    }
    void TearDown() override {
        int i = 0;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "PATH"})
            qputenv(name, saved[i++]);
    }

    // Every request of the run carried the session; none carried another site's cookie.
    void ExpectEveryRequestSignedIn(const QByteArray& session) const {
        ASSERT_FALSE(server.Requests().isEmpty());
        for (const testsupport::HttpRequest& request : server.Requests()) {
            const QByteArray cookies = request.Header("Cookie");
            EXPECT_TRUE(cookies.contains(QByteArray(QByteArray("sessionid=") + session)))
                << request.target.data() << ": " << cookies.data();
            EXPECT_FALSE(cookies.contains("tracker")) << request.target.data();
        }
    }
    static void ExpectNoSecretIn(const ST_CLIRESULT& result, const QByteArray& secret) {
        EXPECT_FALSE(result.out.contains(secret)) << result.out.data();
        EXPECT_FALSE(result.err.contains(secret)) << result.err.data();
    }

    void WriteKeyringTool(const QByteArray& body) const {
        const QString path = homeDir.filePath(QStringLiteral("bin/secret-tool"));
        ASSERT_TRUE(testsupport::WriteAll(path, "#!/bin/sh\n" + body + '\n'));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString PrintSettings(const QStringList& options) const {
        const ST_CLIRESULT printed =
            Run(options + QStringList{QStringLiteral("--print-settings")}, {});
        EXPECT_EQ(printed.exitCode, 0) << printed.Err().toStdString();
        return printed.Out();
    }

    QTemporaryDir homeDir;
    QList<QByteArray> saved;
};

TEST_F(CliLoginTest, TheLoginWindowsStoredLoginServesTheCommandLine) {
    const QString store = profile + QStringLiteral("/login-browser");
    ASSERT_TRUE(QDir().mkpath(store));
    testsupport::WriteChromiumCookies(
        store + QStringLiteral("/Cookies"), 18,
        {{LOOPBACK, QStringLiteral("sessionid"), {}, QStringLiteral("w1nd0w")},
         {LOOPBACK,
          QStringLiteral("ds_user_id"),
          testsupport::ChromiumValue("v10", "peanuts", {}, "777", false),
          {}},
         {QStringLiteral(".example.com"), QStringLiteral("tracker"), {}, QStringLiteral("x")}});

    const ST_CLIRESULT result = Run();
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("使用登录窗口保存的登录信息")))
        << result.Err().toStdString();
    ExpectEveryRequestSignedIn("w1nd0w");
    ExpectNoSecretIn(result, "w1nd0w");

    const QString printed = PrintSettings({});
    EXPECT_TRUE(printed.contains(QStringLiteral("\nlogin=login-window\naccount=777\n")))
        << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("w1nd0w")));
    // The service check's report names the login in the same words.
    const ST_CLIRESULT checked =
        Run({QStringLiteral("--check-service"), QStringLiteral("acct")}, {});
    EXPECT_TRUE(checked.Out().contains(QStringLiteral("\nlogin=login-window\naccount=777\n")))
        << checked.Out().toStdString();
    ExpectNoSecretIn(checked, "w1nd0w");

    server.ClearRequests();
    const ST_CLIRESULT anonymous = Run({QStringLiteral("--no-login")});
    EXPECT_EQ(anonymous.exitCode, 0) << anonymous.Err().toStdString();
    for (const testsupport::HttpRequest& request : server.Requests())
        EXPECT_FALSE(request.Header("Cookie").contains("sessionid")) << request.target.data();
    EXPECT_TRUE(PrintSettings({QStringLiteral("--no-login")})
                    .contains(QStringLiteral("\nlogin=none\naccount=\n")));
}

TEST_F(CliLoginTest, FirefoxLoginIsTakenFromTheRunningBrowsersDatabase) {
    const QDir root(homeDir.filePath(QStringLiteral(".mozilla/firefox")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("x1.default-release")));
    ASSERT_TRUE(testsupport::WriteAll(root.filePath(QStringLiteral("profiles.ini")),
                                      "[Profile0]\nName=default-release\nIsRelative=1\n"
                                      "Path=x1.default-release\nDefault=1\n"));
    testsupport::CRunningFirefoxDatabase firefox(
        root.filePath(QStringLiteral("x1.default-release/cookies.sqlite")));
    firefox.Insert(LOOPBACK, QStringLiteral("sessionid"), QStringLiteral("f1ref0x"), 4102444800);
    firefox.Insert(QStringLiteral(".example.com"), QStringLiteral("tracker"), QStringLiteral("t"),
                   4102444800);
    firefox.Insert(LOOPBACK, QStringLiteral("ds_user_id"), QStringLiteral("4242"), 4102444800);

    const ST_CLIRESULT result =
        Run({QStringLiteral("--cookies-from-browser"), QStringLiteral("firefox")});
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("firefox"))) << result.Err().toStdString();
    ExpectEveryRequestSignedIn("f1ref0x");
    ExpectNoSecretIn(result, "f1ref0x");
    const QString printed = PrintSettings(
        {QStringLiteral("--cookies-from-browser"), QStringLiteral("firefox:default-release")});
    EXPECT_TRUE(printed.contains(QStringLiteral("\nlogin=firefox:") +
                                 root.filePath(QStringLiteral("x1.default-release")) +
                                 QStringLiteral("\naccount=4242\n")))
        << printed.toStdString();
}

TEST_F(CliLoginTest, ChromiumLoginWithTheKeyringsKeyAndItsRefusal) {
    const QString folder = homeDir.filePath(QStringLiteral(".config/chromium/Default"));
    ASSERT_TRUE(QDir().mkpath(folder));
    testsupport::WriteChromiumCookies(
        folder + QStringLiteral("/Cookies"), 24,
        {{LOOPBACK,
          QStringLiteral("sessionid"),
          testsupport::ChromiumValue("v11", "fr0m-keyring", LOOPBACK, "chr0m1um", true),
          {}},
         {QStringLiteral(".example.com"),
          QStringLiteral("tracker"),
          QByteArrayLiteral("v11zz"),
          {}}});
    const QStringList option = {QStringLiteral("--cookies-from-browser"),
                                QStringLiteral("chromium")};

    WriteKeyringTool(
        "[ \"$1 $2 $3\" = \"lookup application chromium\" ] || exit 3\nprintf 'fr0m-keyring\\n'");
    const ST_CLIRESULT result = Run(option);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    ExpectEveryRequestSignedIn("chr0m1um");
    ExpectNoSecretIn(result, "fr0m-keyring");

    server.ClearRequests();
    WriteKeyringTool("exit 1");
    const ST_CLIRESULT refused = Run(option);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.Err().contains(QStringLiteral("secret-tool")))
        << refused.Err().toStdString();
    EXPECT_TRUE(server.Requests().isEmpty()) << "no run without the login asked for";
    EXPECT_TRUE(Files(save).isEmpty());
}

TEST_F(CliLoginTest, ABrowserOrLoginThatIsNotThereIsNamed) {
    struct ST_CASE {
        QStringList options;
        int exitCode;
        const char* named;
    };
    const QString emptyProfile = homeDir.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(emptyProfile));
    testsupport::WriteChromiumCookies(
        emptyProfile + QStringLiteral("/Cookies"), 18,
        {{QStringLiteral(".example.com"), QStringLiteral("tracker"), {}, QStringLiteral("x")}});
    const ST_CASE cases[] = {
        {{QStringLiteral("--cookies-from-browser"), QStringLiteral("firefox")}, 2, "profiles.ini"},
        {{QStringLiteral("--cookies-from-browser"), QStringLiteral("chrome:Profile 3")},
         2,
         "Profile 3"},
        {{QStringLiteral("--cookies-from-browser"), QStringLiteral("chromium:") + emptyProfile},
         1,
         "Instagram"},
        {{QStringLiteral("--cookies-from-browser"), QStringLiteral("safari")}, 2, "safari"},
        {{QStringLiteral("--no-login"), QStringLiteral("--cookies"), QStringLiteral("x.txt")},
         2,
         "--no-login"},
    };
    for (const ST_CASE& c : cases) {
        const ST_CLIRESULT result = Run(c.options);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.options.join(u' ').toStdString();
        EXPECT_TRUE(result.Err().contains(QString::fromUtf8(c.named)))
            << result.Err().toStdString();
    }
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(CliLoginTest, TheSessionTheServiceRefreshesIsSentByTheNextRun) {
    // The account page refreshes one cookie, sets a new one and deletes one.
    server.Serve("/acct", HttpReply::Text(mediapage::Page(TWO_PICTURES))
                              .WithHeader("Set-Cookie", "csrftoken=fresh; Path=/")
                              .WithHeader("Set-Cookie", "rur=new1; Path=/; Max-Age=86400")
                              .WithHeader("Set-Cookie", "claim=; Path=/; Max-Age=0"));
    const QString cookies = rootDir.path() + QStringLiteral("/cookies.txt");
    const auto writeLogin = [&](const QByteArray& session) {
        ASSERT_TRUE(testsupport::WriteAll(
            cookies, "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tsessionid\t" + session +
                         "\n127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tcsrftoken\tstale\n"
                         "127.0.0.1\tFALSE\t/\tFALSE\t4102444800\tclaim\tc1\n"));
    };
    writeLogin("s3ss");
    const QStringList option = {QStringLiteral("--cookies"), cookies};
    ASSERT_EQ(Run(option).exitCode, 0);

    const QString sessionFile = profile + QStringLiteral("/login-session.txt");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(sessionFile).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    server.ClearRequests();
    server.Serve("/acct", HttpReply::Text(mediapage::Page(TWO_PICTURES)));
    const ST_CLIRESULT next = Run(option);
    EXPECT_EQ(next.exitCode, 0) << next.Err().toStdString();
    ExpectNoSecretIn(next, "fresh");
    const QByteArray sent = server.RequestsTo("/acct").value(0).Header("Cookie");
    EXPECT_TRUE(sent.contains("csrftoken=fresh")) << sent.data();
    EXPECT_TRUE(sent.contains("rur=new1")) << sent.data();
    EXPECT_TRUE(sent.contains("sessionid=s3ss")) << sent.data();
    EXPECT_FALSE(sent.contains("claim=")) << "a cookie the service deleted stays deleted";

    // A new login (the user exported again) does not take the older session.
    writeLogin("n3w");
    server.ClearRequests();
    ASSERT_EQ(Run(option).exitCode, 0);
    const QByteArray fresh = server.RequestsTo("/acct").value(0).Header("Cookie");
    EXPECT_TRUE(fresh.contains("sessionid=n3w") && fresh.contains("csrftoken=stale"))
        << fresh.data();
}

} // namespace
