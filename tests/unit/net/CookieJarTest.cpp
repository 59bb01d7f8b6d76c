#include "net/CookieJar.h"
#include "NetPrinters.h"
#include "TestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
qint64 Later() {
    return QDateTime::currentSecsSinceEpoch() + 86400;
}

ST_COOKIE Make(const char* name, const char* value, const char* domain, const char* path = "/") {
    ST_COOKIE cookie;
    cookie.name = QString::fromUtf8(name);
    cookie.value = QString::fromUtf8(value);
    cookie.domain = QString::fromUtf8(domain);
    cookie.path = QString::fromUtf8(path);
    cookie.expires = Later();
    return cookie;
}
} // namespace

TEST(NetscapeLine, ReadsTheFieldsAndTheHttpOnlyMark) {
    const auto cookie =
        ParseNetscapeLine("#HttpOnly_.Example.com\tTRUE\t/p\tTRUE\t1999999999\tsid\ta=b c\r\n");
    ASSERT_TRUE(cookie);
    EXPECT_TRUE(cookie->httpOnly);
    EXPECT_EQ(cookie->domain, QStringLiteral(".example.com"));
    EXPECT_TRUE(cookie->IncludesSubdomains());
    EXPECT_EQ(cookie->path, QStringLiteral("/p"));
    EXPECT_TRUE(cookie->secure);
    EXPECT_EQ(cookie->expires, 1999999999);
    EXPECT_EQ(cookie->name, QStringLiteral("sid"));
    EXPECT_EQ(cookie->value, QStringLiteral("a=b c"));
}

TEST(NetscapeLine, SubdomainFlagDecidesTheDomainForm) {
    EXPECT_EQ(ParseNetscapeLine("example.com\tTRUE\t/\tFALSE\t0\tn\tv")->domain,
              QStringLiteral(".example.com"));
    EXPECT_EQ(ParseNetscapeLine(".example.com\tFALSE\t/\tFALSE\t0\tn\tv")->domain,
              QStringLiteral("example.com"));
    EXPECT_EQ(ParseNetscapeLine("example.com\tFALSE\t/\tFALSE\t0\tn")->value, QString());
}

TEST(NetscapeLine, SkipsWhatIsNoCookie) {
    for (const char* line :
         {"", "# Netscape HTTP Cookie File", "a\tb\tc", "example.com\tFALSE\t/\tFALSE\tsoon\tn\tv",
          "\tFALSE\t/\tFALSE\t0\tn\tv", "example.com\tFALSE\t/\tFALSE\t0\t\tv"})
        EXPECT_FALSE(ParseNetscapeLine(line)) << line;
}

TEST(NetscapeLine, FormatReadsBackTheSameCookie) {
    ST_COOKIE cookie = Make("sid", "v1", ".example.com", "/x");
    cookie.secure = true;
    cookie.httpOnly = true;
    const QByteArray line = FormatNetscapeLine(cookie);
    EXPECT_EQ(line, "#HttpOnly_.example.com\tTRUE\t/x\tTRUE\t" +
                        QByteArray::number(cookie.expires) + "\tsid\tv1");
    EXPECT_EQ(ParseNetscapeLine(line), cookie);
}

TEST(NetscapeLine, FieldsThatWouldBreakTheLineAreRefused) {
    EXPECT_TRUE(FormatNetscapeLine(Make("n", "a\tb", "example.com")).isEmpty());
    EXPECT_TRUE(FormatNetscapeLine(Make("n", "a\nexample.com\tFALSE", "example.com")).isEmpty());
    EXPECT_TRUE(FormatNetscapeLine(Make("n\r", "v", "example.com")).isEmpty());
}

TEST(CookieJar, NewerCookieReplacesTheSameSlotAndExpiredOneRemovesIt) {
    CCookieJar jar;
    jar.SetCookie(Make("sid", "1", "example.com"));
    jar.SetCookie(Make("sid", "2", "EXAMPLE.com"));
    jar.SetCookie(Make("sid", "3", "example.com", "/other"));
    ASSERT_EQ(jar.Cookies().size(), 2);
    EXPECT_EQ(jar.Value(QStringLiteral("example.com"), QStringLiteral("sid")), QStringLiteral("3"));

    ST_COOKIE gone = Make("sid", "", "example.com");
    gone.expires = 1000;
    jar.SetCookie(gone);
    EXPECT_EQ(jar.Cookies().size(), 1);
    EXPECT_TRUE(
        jar.Remove(QStringLiteral("example.com"), QStringLiteral("/other"), QStringLiteral("sid")));
    EXPECT_TRUE(jar.Cookies().isEmpty());
}

TEST(CookieJar, ValueFollowsDomainMatching) {
    CCookieJar jar;
    jar.SetCookie(Make("csrftoken", "wide", ".instagram.com"));
    jar.SetCookie(Make("csrftoken", "narrow", "www.instagram.com"));
    jar.SetCookie(Make("only", "host", "instagram.com"));
    const auto value = [&](const char* host, const char* name) {
        return jar.Value(QString::fromUtf8(host), QString::fromUtf8(name));
    };
    EXPECT_EQ(value("www.instagram.com", "csrftoken"), QStringLiteral("narrow"));
    EXPECT_EQ(value("i.instagram.com", "csrftoken"), QStringLiteral("wide"));
    EXPECT_EQ(value("instagram.com", "csrftoken"), QStringLiteral("wide"));
    EXPECT_EQ(value(".instagram.com", "csrftoken"), QStringLiteral("wide"));
    EXPECT_EQ(value("notinstagram.com", "csrftoken"), QString());
    EXPECT_EQ(value("www.instagram.com", "only"), QString());
    EXPECT_EQ(value("instagram.com", "missing"), QString());
}

TEST(CookieJar, MergeKeepsWhatAnotherRequestChangedMeanwhile) {
    CCookieJar jar;
    const ST_COOKIE a = Make("a", "1", "example.com");
    const ST_COOKIE b = Make("b", "1", "example.com");
    jar.SetCookie(a);
    jar.SetCookie(b);
    // Another request replaced b after this one took its copy.
    const ST_COOKIE newerB = Make("b", "2", "example.com");
    jar.SetCookie(newerB);
    // This request's responses removed a and b and set c.
    const ST_COOKIE c = Make("c", "1", "example.com");
    jar.MergeChanges({a, b}, {c});
    const QList<ST_COOKIE> left = jar.Cookies();
    EXPECT_EQ(left.size(), 2);
    EXPECT_TRUE(left.contains(newerB));
    EXPECT_TRUE(left.contains(c));
}

TEST(CookieJar, UnreadableFileIsReported) {
    CCookieJar jar;
    QString problem;
    EXPECT_EQ(jar.LoadNetscapeFile(QStringLiteral("/nonexistent/cookies.txt"), &problem), -1);
    EXPECT_FALSE(problem.isEmpty());
}

// A FIFO is refused at once instead of blocking, a file over the cap is not
// read at all, and a repeated slot keeps its last line.
TEST(CookieJar, FileIsReadOnlyWhenRegularAndWithinTheCap) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(CCookieJar::kMaxFileBytes + 1)); // sparse: costs no disk
    }
    CCookieJar jar;
    for (const QString& path : {fifo, large}) {
        QString problem;
        EXPECT_EQ(jar.LoadNetscapeFile(path, &problem), -1);
        EXPECT_FALSE(problem.isEmpty());
    }
    const QString good = dir.filePath(QStringLiteral("cookies.txt"));
    ASSERT_TRUE(testsupport::WriteAll(good, ".example.com\tTRUE\t/\tFALSE\t0\tsid\t1\n"
                                            ".EXAMPLE.com\tTRUE\t/\tFALSE\t0\tsid\t2\n"
                                            "example.com\tFALSE\t/\tFALSE\t0\tsid\t3"));
    EXPECT_EQ(jar.LoadNetscapeFile(good), 3);
    EXPECT_EQ(jar.Cookies().size(), 2);
    EXPECT_EQ(jar.Value(QStringLiteral("www.example.com"), QStringLiteral("sid")), u"2");
}
