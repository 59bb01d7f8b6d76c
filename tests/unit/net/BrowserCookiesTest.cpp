#include "BrowserCookieFixtures.h"

#include "net/login/BrowserProfiles.h"
#include "net/login/ChromiumCookies.h"
#include "net/login/FirefoxCookies.h"
#include "net/login/LoginWindowStore.h"
#include "net/login/SessionFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace testsupport;

namespace {

const QString IG = QStringLiteral(".instagram.com");
const QByteArray KEYRING_PASSWORD = QByteArrayLiteral("k3yr1ng-pass");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ValueOf(const QList<ST_COOKIE>& cookies, const QString& name) {
    for (const ST_COOKIE& cookie : cookies) {
        if (cookie.name == name)
            return cookie.value;
    }
    return QStringLiteral("<none>");
}

KeyringPasswordFunc StubKeyring(int* asked, bool refuse) {
    return [asked, refuse](QString& problem) -> std::optional<QByteArray> {
        ++*asked;
        if (refuse) {
            problem = QStringLiteral("the keyring refused");
            return std::nullopt;
        }
        return KEYRING_PASSWORD;
    };
}

struct ChromiumCase {
    const char* what;
    int metaVersion;
    QByteArray mark;
    bool withDigest;
    bool refuse;
    bool imported;
};

class ChromiumValues : public ::testing::TestWithParam<ChromiumCase> {};

TEST_P(ChromiumValues, AreDecryptedOrRefusedAsAWhole) {
    const ChromiumCase c = GetParam();
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Cookies"));
    const QByteArray password = c.mark == "v10" ? QByteArrayLiteral("peanuts") : KEYRING_PASSWORD;
    WriteChromiumCookies(
        db, c.metaVersion,
        {{IG,
          QStringLiteral("sessionid"),
          ChromiumValue(c.mark, password, IG, "123%3Asecret", c.withDigest),
          {}},
         {IG, QStringLiteral("csrftoken"), {}, QStringLiteral("plain-token")},
         // Another site's value is never decrypted, so its foreign key does no harm.
         {QStringLiteral(".example.com"),
          QStringLiteral("other"),
          QByteArrayLiteral("v12junk"),
          {}}});
    const QByteArray before = FileBytes(db);
    int asked = 0;
    const ST_COOKIEIMPORT result = ReadChromiumCookies(
        db, CCookieScope(), StubKeyring(&asked, c.refuse), EUnreadableValue::Fail);
    EXPECT_EQ(asked, c.mark == "v11" ? 1 : 0);
    EXPECT_EQ(FileBytes(db), before) << "the browser's database is never changed";
    if (!c.imported) {
        EXPECT_TRUE(result.Failed());
        EXPECT_TRUE(result.cookies.isEmpty()) << "nothing half-imported";
        EXPECT_TRUE(result.problem.contains(QDir::toNativeSeparators(db)))
            << result.problem.toStdString();
        return;
    }
    ASSERT_FALSE(result.Failed()) << result.problem.toStdString();
    ASSERT_EQ(result.cookies.size(), 2);
    EXPECT_EQ(ValueOf(result.cookies, QStringLiteral("sessionid")), QStringLiteral("123%3Asecret"));
    EXPECT_EQ(ValueOf(result.cookies, QStringLiteral("csrftoken")), QStringLiteral("plain-token"));
    EXPECT_EQ(result.cookies[0].expires, 4102444800);
    EXPECT_TRUE(!result.cookies[0].secure && result.cookies[0].httpOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Browser, ChromiumValues,
    ::testing::Values(ChromiumCase{"v10", 18, "v10", false, false, true},
                      ChromiumCase{"v10HostDigest", 24, "v10", true, false, true},
                      ChromiumCase{"v11Keyring", 24, "v11", true, false, true},
                      ChromiumCase{"v11KeyringRefuses", 24, "v11", true, true, false},
                      // A version that promises the digest but a value without it.
                      ChromiumCase{"v10DigestMissing", 24, "v10", false, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChromiumCookies, ADatabaseOfAnotherShapeIsNamed) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Cookies"));
    {
        CRunningFirefoxDatabase notChromium(db); // a moz_cookies table, no cookies table
    }
    const ST_COOKIEIMPORT result =
        ReadChromiumCookies(db, CCookieScope(), {}, EUnreadableValue::Fail);
    EXPECT_TRUE(result.Failed());
    EXPECT_TRUE(result.problem.contains(QDir::toNativeSeparators(db)));
}

TEST(LoginWindowStore, TakesEveryPlainAndV10CookieAndSkipsWhatItCannotRead) {
    QTemporaryDir profile;
    const QString store = LoginWindowStoreFolder(profile.path());
    EXPECT_EQ(store, profile.filePath(QStringLiteral("login-browser")));
    EXPECT_TRUE(ReadLoginWindowCookies(store, CCookieScope::Everything()).cookies.isEmpty());
    ASSERT_TRUE(QDir().mkpath(store));
    WriteChromiumCookies(
        QDir(store).filePath(QStringLiteral("Cookies")), 18,
        {{QStringLiteral(".example.com"), QStringLiteral("plain"), {}, QStringLiteral("v")},
         {QStringLiteral("example.com"),
          QStringLiteral("sealed"),
          ChromiumValue("v10", "peanuts", {}, "open", false),
          {}},
         {QStringLiteral("example.com"),
          QStringLiteral("locked"),
          QByteArrayLiteral("v11AB"),
          {}}});
    const ST_COOKIEIMPORT read = ReadLoginWindowCookies(store, CCookieScope::Everything());
    EXPECT_FALSE(read.Failed());
    ASSERT_EQ(read.cookies.size(), 2);
    EXPECT_EQ(ValueOf(read.cookies, QStringLiteral("plain")), QStringLiteral("v"));
    EXPECT_EQ(ValueOf(read.cookies, QStringLiteral("sealed")), QStringLiteral("open"));
}

TEST(ChromiumCookies, ConvertsTheBrowsersTimeStamps) {
    EXPECT_EQ(BrowserTimeToUnixSeconds(0), 0);
    EXPECT_EQ(BrowserTimeToUnixSeconds(13441784114749098), 1797310514);
    EXPECT_EQ(BrowserTimeToUnixSeconds(11644473600LL * 1000000), 1) << "1970 itself: expired";
}

TEST(FirefoxCookies, AreReadFromACopyOfARunningBrowsersDatabaseWithItsLog) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("cookies.sqlite"));
    CRunningFirefoxDatabase firefox(db);
    firefox.Insert(IG, QStringLiteral("sessionid"), QStringLiteral("old"), 1797310514);
    firefox.Insert(QStringLiteral(".example.com"), QStringLiteral("tracker"), QStringLiteral("x"),
                   1797310514);
    // The newest row, in milliseconds as newer versions count, only in the log.
    firefox.Insert(QStringLiteral("www.instagram.com"), QStringLiteral("ds_user_id"),
                   QStringLiteral("4242"), qint64(1797310514) * 1000);
    ASSERT_TRUE(QFile::exists(db + QStringLiteral("-wal")));
    const QByteArray before = FileBytes(db) + FileBytes(db + QStringLiteral("-wal"));

    const ST_COOKIEIMPORT read = ReadFirefoxCookies(db, CCookieScope());
    ASSERT_FALSE(read.Failed()) << read.problem.toStdString();
    ASSERT_EQ(read.cookies.size(), 2) << "other sites' cookies are not taken";
    EXPECT_EQ(ValueOf(read.cookies, QStringLiteral("ds_user_id")), QStringLiteral("4242"));
    EXPECT_EQ(read.cookies[1].expires, 1797310514);
    EXPECT_EQ(read.cookies[1].domain, QStringLiteral("www.instagram.com"));
    EXPECT_EQ(FileBytes(db) + FileBytes(db + QStringLiteral("-wal")), before);
}

TEST(CookieScope, TakesInstagramAndTheConfiguredHostsOnly) {
    const CCookieScope scope({QStringLiteral("127.0.0.1:8080"), QStringLiteral("www.mirror.test")});
    for (const char* taken : {".instagram.com", "instagram.com", "www.instagram.com",
                              "i.instagram.com", "127.0.0.1", "www.mirror.test", ".mirror.test"})
        EXPECT_TRUE(scope.Takes(QString::fromLatin1(taken))) << taken;
    for (const char* left :
         {".example.com", "notinstagram.com", "instagram.com.evil.test", ".test", "127.0.0.2", ""})
        EXPECT_FALSE(scope.Takes(QString::fromLatin1(left))) << left;
}

TEST(BrowserProfiles, ChoicesAreParsedAsYtDlpWritesThem) {
    QString error;
    const auto chrome = ParseBrowserChoice(QStringLiteral("Chrome+KWallet:Profile 1"), error);
    ASSERT_TRUE(chrome);
    EXPECT_EQ(chrome->browser, EBrowser::Chrome);
    EXPECT_EQ(chrome->keyring, QStringLiteral("kwallet"));
    EXPECT_EQ(chrome->profile, QStringLiteral("Profile 1"));
    const auto firefox = ParseBrowserChoice(QStringLiteral("firefox:/home/u/p:x"), error);
    ASSERT_TRUE(firefox);
    EXPECT_EQ(firefox->profile, QStringLiteral("/home/u/p:x"));
    for (const char* bad : {"safari", "chromium+vault", "firefox+basictext", ""}) {
        error.clear();
        EXPECT_FALSE(ParseBrowserChoice(QString::fromLatin1(bad), error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(BrowserProfiles, AreFoundThroughProfilesIniAndByPath) {
    QTemporaryDir home;
    const ST_BROWSERHOMES homes{home.path(), home.filePath(QStringLiteral(".config"))};
    QString problem;
    EXPECT_FALSE(LocateBrowserProfile({EBrowser::Firefox, {}, {}}, homes, problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("profiles.ini"))) << problem.toStdString();

    const QDir root(home.filePath(QStringLiteral(".mozilla/firefox")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("a.old")) && root.mkpath(QStringLiteral("b.main")));
    QFile ini(root.filePath(QStringLiteral("profiles.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Profile0]\nName=old\nIsRelative=1\nPath=a.old\nDefault=1\n\n"
              "[Profile1]\nName=main\nIsRelative=1\nPath=b.main\n\n"
              "[Install4F96D1932A9F858E]\nDefault=b.main\nLocked=1\n");
    ini.close();
    for (const char* folder : {"a.old", "b.main"})
        QFile(root.filePath(QString::fromLatin1(folder) + QStringLiteral("/cookies.sqlite")))
            .open(QIODevice::WriteOnly);

    const auto byDefault = LocateBrowserProfile({EBrowser::Firefox, {}, {}}, homes, problem);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->name, QStringLiteral("main")) << "the installation's default wins";
    const auto byName =
        LocateBrowserProfile({EBrowser::Firefox, {}, QStringLiteral("old")}, homes, problem);
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->folder, QDir::cleanPath(root.filePath(QStringLiteral("a.old"))));
    const auto byPath = LocateBrowserProfile(
        {EBrowser::Firefox, {}, root.filePath(QStringLiteral("a.old"))}, homes, problem);
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->cookieDatabase, root.filePath(QStringLiteral("a.old/cookies.sqlite")));
    EXPECT_FALSE(
        LocateBrowserProfile({EBrowser::Firefox, {}, QStringLiteral("gone")}, homes, problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("gone")));

    const QString chromium = home.filePath(QStringLiteral(".config/chromium/Default"));
    ASSERT_TRUE(QDir().mkpath(chromium + QStringLiteral("/Network")));
    QFile(chromium + QStringLiteral("/Network/Cookies")).open(QIODevice::WriteOnly);
    const QList<ST_BROWSERPROFILE> all = FindBrowserProfiles(homes);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].name, QStringLiteral("main"));
    EXPECT_EQ(all[2].cookieDatabase, chromium + QStringLiteral("/Network/Cookies"));
    EXPECT_FALSE(LocateBrowserProfile({EBrowser::Chrome, {}, {}}, homes, problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("google-chrome")));
}

TEST(SessionFile, IsTheUsersAloneAndKeepsOnlyLiveCookies) {
    QTemporaryDir profile;
    const QString path = SessionFilePath(profile.path());
    const mode_t oldMask = ::umask(0); // even a careless umask gives no one else a look
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    ST_SESSIONFILE session;
    session.origin = SessionOrigin(QStringLiteral("login-window"), {});
    session.cookies = {
        {QStringLiteral("sessionid"), QStringLiteral("s"), IG, QStringLiteral("/"), now + 3600,
         true, true},
        {QStringLiteral("gone"), QStringLiteral("g"), IG, QStringLiteral("/"), 1, false, false}};
    const bool written = WriteSessionFile(path, session, now);
    ::umask(oldMask);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::optional<ST_SESSIONFILE> read = ReadSessionFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->origin, session.origin);
    ASSERT_EQ(read->cookies.size(), 1);
    EXPECT_EQ(read->cookies[0], session.cookies[0]);
    EXPECT_EQ(QDir(profile.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("login-session.txt")});
    // The fingerprint follows the login, and never holds its values.
    EXPECT_NE(SessionOrigin(QStringLiteral("login-window"), session.cookies), session.origin);
    EXPECT_FALSE(session.origin.contains("sessionid"));
}

} // namespace
