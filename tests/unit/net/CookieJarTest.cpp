#include "net/CookieJar.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
qint64 Later() {
    return QDateTime::currentSecsSinceEpoch() + 86400;
}

// The expiry lies a day ahead so that the jar keeps the cookie; a case that needs an expired one
// overwrites it. A leading dot in the domain makes the cookie cover subdomains, without it the
// cookie belongs to that host alone.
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
    // Tabs alone split the fields, so the value keeps its equals sign and its space. The CRLF is
    // not part of the value, and the domain comes back in lower case.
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
    // The flag in the second field outranks the dot as written: TRUE adds a missing dot, FALSE
    // strips one that is there.
    EXPECT_EQ(ParseNetscapeLine("example.com\tTRUE\t/\tFALSE\t0\tn\tv")->domain,
              QStringLiteral(".example.com"));
    EXPECT_EQ(ParseNetscapeLine(".example.com\tFALSE\t/\tFALSE\t0\tn\tv")->domain,
              QStringLiteral("example.com"));
    // Six fields are enough: a missing value reads as an empty one.
    EXPECT_EQ(ParseNetscapeLine("example.com\tFALSE\t/\tFALSE\t0\tn")->value, QString());
}

TEST(NetscapeLine, SkipsWhatIsNoCookie) {
    // In turn: an empty line, a comment, too few fields, an expiry that is no number, an empty
    // domain and an empty name.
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
    // A tab would shift the later fields and a line break would start a second line that could
    // pass for another cookie. An empty result is the sign of refusal.
    EXPECT_TRUE(FormatNetscapeLine(Make("n", "a\tb", "example.com")).isEmpty());
    EXPECT_TRUE(FormatNetscapeLine(Make("n", "a\nexample.com\tFALSE", "example.com")).isEmpty());
    EXPECT_TRUE(FormatNetscapeLine(Make("n\r", "v", "example.com")).isEmpty());
}

TEST(CookieJar, NewerCookieReplacesTheSameSlotAndExpiredOneRemovesIt) {
    CCookieJar jar;
    jar.SetCookie(Make("sid", "1", "example.com"));
    // Domain, path and name form the slot, and the domain is compared without regard to case. This
    // one therefore replaces value 1, while the next, at /other, gets a slot of its own: two
    // cookies from three calls.
    jar.SetCookie(Make("sid", "2", "EXAMPLE.com"));
    jar.SetCookie(Make("sid", "3", "example.com", "/other"));
    ASSERT_EQ(jar.Cookies().size(), 2);
    EXPECT_EQ(jar.Value(QStringLiteral("example.com"), QStringLiteral("sid")), QStringLiteral("3"));

    // Second 1000 after the epoch is long past, so setting this cookie empties the slot at / and
    // stores nothing. The cookie at /other has another path, survives, and has to be removed by
    // name.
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
    // The exact host wins over the wider domain, though both match.
    EXPECT_EQ(value("www.instagram.com", "csrftoken"), QStringLiteral("narrow"));
    EXPECT_EQ(value("i.instagram.com", "csrftoken"), QStringLiteral("wide"));
    EXPECT_EQ(value("instagram.com", "csrftoken"), QStringLiteral("wide"));
    EXPECT_EQ(value(".instagram.com", "csrftoken"), QStringLiteral("wide"));
    // The text ends in instagram.com, but a domain has to match from a dot onwards, so this is
    // another site.
    EXPECT_EQ(value("notinstagram.com", "csrftoken"), QString());
    EXPECT_EQ(value("www.instagram.com", "only"), QString());
    EXPECT_EQ(value("instagram.com", "missing"), QString());
}

// How a response's Set-Cookie becomes a cookie, as browsers take it.
TEST(SetCookie, ReadsTheAttributesAndRefusesOtherSites) {
    constexpr qint64 kNow = 1'800'000'000;
    struct Case {
        const char* header;
        const char* host;
        const char* path;
        bool taken;
        const char* domain = "";
        const char* cookiePath = "/";
        qint64 expires = 0;
    };
    const Case cases[] = {
        {"sid=abc", "www.example.com", "/a/b", true, "www.example.com", "/a"},
        {"sid=abc; Path=/x; Secure; HttpOnly", "www.example.com", "/", true, "www.example.com",
         "/x"},
        {"sid=abc; Domain=.Example.com", "www.example.com", "/", true, ".example.com"},
        {"sid=abc; Domain=example.com", "example.com", "/", true, ".example.com"},
        {"sid=abc; Domain=other.com", "www.example.com", "/", false},
        {"sid=abc; Domain=com", "example.com", "/", false},
        {"sid=abc; Domain=ample.com", "example.com", "/", false},
        {"sid=abc; Domain=0.1", "127.0.0.1", "/", false},
        {"sid=abc; Domain=127.0.0.1", "127.0.0.1", "/", true, "127.0.0.1"},
        {"sid=abc; Max-Age=60", "a.com", "/", true, "a.com", "/", kNow + 60},
        {"sid=; Max-Age=0", "a.com", "/", true, "a.com", "/", 1},
        {"sid=abc; Max-Age=60; Expires=Thu, 01 Jan 1970 00:00:00 GMT", "a.com", "/", true, "a.com",
         "/", kNow + 60},
        {"sid=abc; Expires=Wed, 21-Oct-2037 07:28:00 GMT", "a.com", "/", true, "a.com", "/",
         2139722880},
        {"sid=abc; Expires=Thu, 01 Jan 1970 00:00:10 GMT", "a.com", "/", true, "a.com", "/", 1},
        {"=abc", "a.com", "/", false},
        {"no-equals-sign", "a.com", "/", false},
        // No host sets a cookie for a public suffix; one that is a suffix
        // itself keeps its cookie to itself.
        {"sid=abc; Domain=localhost", "localhost", "/", true, "localhost"},
#if defined(KESTREL_HAVE_LIBPSL)
        {"sid=abc; Domain=co.uk", "a.co.uk", "/", false},
        {"sid=abc; Domain=.CO.UK", "www.example.co.uk", "/", false},
        {"sid=abc; Domain=example.co.uk", "a.example.co.uk", "/", true, ".example.co.uk"},
        {"sid=abc; Domain=github.io", "me.github.io", "/", false},
        {"sid=abc; Domain=co.uk", "co.uk", "/", true, "co.uk"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::optional<ST_COOKIE> cookie =
            ParseSetCookie(c.header, QString::fromUtf8(c.host), QString::fromUtf8(c.path), kNow);
        ASSERT_EQ(cookie.has_value(), c.taken);
        if (!cookie)
            continue;
        EXPECT_EQ(cookie->name, u"sid");
        EXPECT_EQ(cookie->domain, QString::fromUtf8(c.domain));
        EXPECT_EQ(cookie->path, QString::fromUtf8(c.cookiePath));
        EXPECT_EQ(cookie->expires, c.expires);
    }
    const std::optional<ST_COOKIE> flags =
        ParseSetCookie("sid=abc; Secure; HttpOnly", u"a.com"_s, u"/"_s, kNow);
    ASSERT_TRUE(flags);
    EXPECT_TRUE(flags->secure);
    EXPECT_TRUE(flags->httpOnly);
}

TEST(CookieJar, HeaderCarriesTheCookiesOfTheHostAndPathOnly) {
    CCookieJar jar;
    jar.SetCookie(Make("wide", "1", ".example.com"));
    jar.SetCookie(Make("deep", "2", "www.example.com", "/a"));
    jar.SetCookie(Make("other", "3", "www.example.org"));
    jar.SetCookie(Make("sibling", "4", "cdn.example.com"));
    ST_COOKIE secure = Make("secure", "5", "www.example.com");
    secure.secure = true;
    jar.SetCookie(secure);
    // Sent as it is, this value would end the Cookie line and add a header of its own. No header
    // expected below contains it.
    jar.SetCookie(Make("broken", "a\r\nX-Injected: 1", "www.example.com"));
    const auto header = [&](const char* path, bool https) {
        return jar.HeaderFor(u"WWW.example.com"_s, QString::fromUtf8(path), https);
    };
    // The longer path comes first, so deep at /a goes before wide at /.
    EXPECT_EQ(header("/a/b", false), "deep=2; wide=1");
    // A path covers whole segments: /a covers /a/b but not /ab.
    EXPECT_EQ(header("/ab", false), "wide=1");
    EXPECT_EQ(header("/", true), "secure=5; wide=1");
    EXPECT_EQ(jar.HeaderFor(u"127.0.0.1"_s, u"/"_s, false), QByteArray());
}

// A browser export holds every site the user visited: each request looks at
// its own host's cookies only, and a response's cookie replaces its slot.
TEST(CookieJar, SetCookieReplacesAndRemovesInPlace) {
    CCookieJar jar;
    for (int i = 0; i < 1000; ++i)
        jar.SetCookie(
            Make("n", "v", QByteArray("site" + QByteArray::number(i) + ".com").constData()));
    jar.StoreSetCookie("sid=1; Path=/", u"www.example.com"_s, u"/"_s);
    jar.StoreSetCookie("sid=2; Path=/", u"www.example.com"_s, u"/"_s);
    EXPECT_EQ(jar.HeaderFor(u"www.example.com"_s, u"/"_s, false), "sid=2");
    jar.StoreSetCookie("sid=; Path=/; Max-Age=0", u"www.example.com"_s, u"/"_s);
    EXPECT_EQ(jar.HeaderFor(u"www.example.com"_s, u"/"_s, false), QByteArray());
    // The sid cookie was added, replaced and removed, so the count is back at the thousand sites
    // and none of them was touched.
    EXPECT_EQ(jar.Cookies().size(), 1000);
}

// No server grows the jar, or the Cookie header of a request, without bound.
TEST(CookieJar, KeepsCookiesWithinTheirSizeAndCountBounds) {
    CCookieJar jar;
    const auto cookie = [](const QString& name, const QString& domain, qsizetype valueBytes = 1) {
        ST_COOKIE c = Make("", "", "");
        c.name = name;
        c.domain = domain;
        c.value = QString(valueBytes, u'v');
        return c;
    };
    const auto has = [&jar](const QString& name, const QString& host) {
        return !jar.Value(host, name).isEmpty();
    };

    // Name and value count together, in bytes: "é" is two.
    jar.SetCookie(cookie(u"fits"_s, u"a.com"_s, CCookieJar::kMaxCookieBytes - 4));
    jar.SetCookie(cookie(u"over"_s, u"a.com"_s, CCookieJar::kMaxCookieBytes - 3));
    ST_COOKIE wide = cookie(u"wide"_s, u"a.com"_s);
    jar.SetCookie(wide);
    wide.value = QString(CCookieJar::kMaxCookieBytes / 2, u'é');
    jar.SetCookie(wide); // too large: the one it would replace stays
    jar.StoreSetCookie(QByteArray("big=" + QByteArray(5000, 'x')), u"a.com"_s, u"/"_s);
    EXPECT_TRUE(has(u"fits"_s, u"a.com"_s));
    EXPECT_FALSE(has(u"over"_s, u"a.com"_s));
    EXPECT_EQ(jar.Value(u"a.com"_s, u"wide"_s), u"v");
    EXPECT_FALSE(has(u"big"_s, u"a.com"_s));
    jar.Clear();

    // A site counts its hosts' cookies together; the oldest go first, even
    // when refreshed since, and other sites keep theirs.
    jar.SetCookie(cookie(u"other"_s, u".example.org"_s));
    for (int i = 0; i < CCookieJar::kMaxCookiesPerSite; ++i)
        jar.SetCookie(cookie(u"c%1"_s.arg(i), i % 2 ? u"www.example.com"_s : u".example.com"_s));
    jar.SetCookie(cookie(u"c0"_s, u".example.com"_s)); // refreshed: keeps its age
    jar.StoreSetCookie("newest=1", u"cdn.example.com"_s, u"/"_s);
    EXPECT_FALSE(has(u"c0"_s, u"www.example.com"_s));
    EXPECT_TRUE(has(u"c1"_s, u"www.example.com"_s));
    EXPECT_TRUE(has(u"newest"_s, u"cdn.example.com"_s));
    EXPECT_TRUE(has(u"other"_s, u"example.org"_s));
    EXPECT_EQ(jar.Cookies().size(), CCookieJar::kMaxCookiesPerSite + 1);
#if defined(KESTREL_HAVE_LIBPSL)
    // Hosts under a public suffix are sites of their own.
    for (int i = 0; i < CCookieJar::kMaxCookiesPerSite; ++i) {
        jar.SetCookie(cookie(u"a%1"_s.arg(i), u"a.co.uk"_s));
        jar.SetCookie(cookie(u"b%1"_s.arg(i), u"b.co.uk"_s));
    }
    EXPECT_TRUE(has(u"a0"_s, u"a.co.uk"_s));
    EXPECT_TRUE(has(u"b0"_s, u"b.co.uk"_s));
#endif
    jar.Clear();

    // The whole jar: the oldest of all go.
    for (int i = 0; i <= CCookieJar::kMaxCookies; ++i)
        jar.SetCookie(cookie(u"n"_s, u"site%1.com"_s.arg(i)));
    const QList<ST_COOKIE> kept = jar.Cookies();
    ASSERT_EQ(kept.size(), CCookieJar::kMaxCookies);
    EXPECT_EQ(kept.front().domain, u"site1.com");
    EXPECT_EQ(kept.back().domain, u"site%1.com"_s.arg(CCookieJar::kMaxCookies));
    // What was removed makes room again.
    EXPECT_TRUE(jar.Remove(u"site5.com"_s, u"/"_s, u"n"_s));
    jar.SetCookie(cookie(u"n"_s, u"late.com"_s));
    EXPECT_TRUE(has(u"n"_s, u"site1.com"_s));
}

TEST(CookieJar, UnreadableFileIsReported) {
    CCookieJar jar;
    QString problem;
    // The result -1 keeps an unreadable file apart from a readable one that holds no cookies,
    // which would count 0.
    EXPECT_EQ(jar.LoadNetscapeFile(QStringLiteral("/nonexistent/cookies.txt"), &problem), -1);
    EXPECT_FALSE(problem.isEmpty());
}

// A FIFO is refused at once instead of blocking, a file over the cap is not
// read at all, and a repeated slot keeps its last line.
TEST(CookieJar, FileIsReadOnlyWhenRegularAndWithinTheCap) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang
    // the test.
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
    // The second line has the slot of the first once its domain is in lower case, while the third
    // has no dot and so a slot of its own. Three lines are counted as read, two cookies remain.
    // The last line also shows that a final line break is not needed.
    ASSERT_TRUE(testsupport::WriteAll(good, ".example.com\tTRUE\t/\tFALSE\t0\tsid\t1\n"
                                            ".EXAMPLE.com\tTRUE\t/\tFALSE\t0\tsid\t2\n"
                                            "example.com\tFALSE\t/\tFALSE\t0\tsid\t3"));
    EXPECT_EQ(jar.LoadNetscapeFile(good), 3);
    EXPECT_EQ(jar.Cookies().size(), 2);
    EXPECT_EQ(jar.Value(QStringLiteral("www.example.com"), QStringLiteral("sid")), u"2");
}
