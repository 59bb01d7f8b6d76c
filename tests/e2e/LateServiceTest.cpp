// kestrel-cli against the service as it answered in late 2026 (the demo
// server's --service late-2026): most old routes refuse, the username feed and
// the site's own posts query answer. With every pause at 0 a listing moves on
// from a refusing route at once, never asks a refused route again, waits out
// a real throttle, and names every route when none answers.
#include "CliProcess.h"
#include "DemoServiceFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace e2e {
namespace {

const QString kAccount = QStringLiteral("kestrel_demo");
const QString kAddress = QStringLiteral("http://www.instagram.com/kestrel_demo");
constexpr int kPictures = 36; // three pages of 12
// Far above a listing that moves on at once, far below one that waits the
// growing pauses out (30 s and more).
constexpr int kRunMs = 25000;

struct ST_LOGLINE {
    QByteArray route; // method, path and the query form's doc_id
    int status = 0;
};

// "POST /api/graphql 200 doc_id=1" -> {"POST /api/graphql doc_id=1", 200}
QList<ST_LOGLINE> ReadLog(const QList<QByteArray>& lines) {
    QList<ST_LOGLINE> log;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        const QByteArray target = fields.at(1);
        const QByteArray path =
            target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        ST_LOGLINE entry{fields.at(0) + ' ' + path, fields.at(2).toInt()};
        if (fields.size() > 3)
            entry.route += ' ' + fields.at(3);
        log.append(entry);
    }
    return log;
}

bool IsPicture(const QByteArray& route) {
    return route.contains(" /hphotos-") || route.contains(" /cover/");
}

// A refusal: anything but an answer, a throttle, or the home page's tokens.
bool Refused(const ST_LOGLINE& line) {
    return line.status != 200 && line.status != 429 && !IsPicture(line.route);
}

class LateServiceTest : public CDemoServiceFixture {
protected:
    void Start(const QStringList& serverOptions = {}) {
        StartService(QStringLiteral("late-2026"), serverOptions);
    }

    ST_CLIRESULT Download(bool signedIn) const {
        return DownloadAddress(signedIn, kAddress, kRunMs);
    }

    QStringList Pictures() const {
        return QDir(save() + QLatin1Char('/') + kAccount)
            .entryList({QStringLiteral("*.jpg")}, QDir::Files);
    }

    // Routes asked again after they refused, as "route (status) then asked again".
    // The posts query may be asked once more after a 403 with the home page's
    // tokens read again: only its second 403 is the route's refusal.
    static QStringList AskedAfterRefusal(const QList<ST_LOGLINE>& log) {
        QHash<QByteArray, int> refused;
        QHash<QByteArray, int> forbidden;
        QStringList again;
        for (const ST_LOGLINE& line : log) {
            if (const auto it = refused.constFind(line.route); it != refused.cend())
                again.append(QString::fromLatin1(
                    line.route + " (" + QByteArray::number(it.value()) + ") then asked again"));
            else if (line.status == 403 && line.route.startsWith("POST /api/graphql") &&
                     ++forbidden[line.route] == 1)
                continue;
            else if (Refused(line))
                refused.insert(line.route, line.status);
        }
        return again;
    }
};

class LateServiceListing : public LateServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateServiceListing, ListsAndDownloadsEveryPostWithoutAskingARefusedRouteAgain) {
    Start();
    const bool signedIn = GetParam();

    const ST_CLIRESULT result = Download(signedIn);

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures().size(), kPictures) << Pictures().join(u'|').toStdString();
    const QList<ST_LOGLINE> log = ReadLog(server->RequestLog());
    EXPECT_EQ(AskedAfterRefusal(log), QStringList());
    // Every page of the account came through one of the routes that answer.
    int feedPages = 0;
    for (const ST_LOGLINE& line : log)
        if (line.status == 200 &&
            (line.route.contains("/username/") || line.route.contains("doc_id=34579740524958711")))
            ++feedPages;
    EXPECT_GE(feedPages, 3);
}

INSTANTIATE_TEST_SUITE_P(Sessions, LateServiceListing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "Anonymous";
                         });

class LateServiceRefusing : public LateServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateServiceRefusing, EveryRouteRefusingFailsAndNamesEachRoute) {
    Start({QStringLiteral("--refuse-all")});

    const ST_CLIRESULT result = Download(GetParam());

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(Pictures().isEmpty());
    const QString err = result.Err();
    EXPECT_TRUE(err.contains(kAccount)) << err.toStdString();
    // Today's form: "…已尝试：<route>（<answer>）；<route>（<answer>）…", one entry a route.
    static const QRegularExpression tried(QStringLiteral("已尝试：([^\\n]*)"));
    const QRegularExpressionMatch match = tried.match(err);
    ASSERT_TRUE(match.hasMatch()) << err.toStdString();
    EXPECT_GE(match.captured(1).split(QStringLiteral("；")).size(), 2) << err.toStdString();
    EXPECT_EQ(AskedAfterRefusal(ReadLog(server->RequestLog())), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Sessions, LateServiceRefusing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "Anonymous";
                         });

class LateServiceThrottle : public LateServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateServiceThrottle, ThrottleOnEveryRouteIsWaitedOut) {
    Start({QStringLiteral("--throttle"), QStringLiteral("2")});

    const ST_CLIRESULT result = Download(GetParam());

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures().size(), kPictures);
    // The feed that gave the posts was throttled first and went on once the
    // throttle had passed: it was waited out, not taken for a refusal.
    const QList<ST_LOGLINE> log = ReadLog(server->RequestLog());
    QHash<QByteArray, int> throttled;
    int waitedOut = 0;
    for (const ST_LOGLINE& line : log) {
        if (line.status == 429)
            ++throttled[line.route];
        else if (line.status == 200 && throttled.value(line.route) == 2 &&
                 (line.route.contains("/username/") ||
                  line.route.contains("doc_id=34579740524958711")))
            ++waitedOut;
    }
    EXPECT_GE(waitedOut, 3) << "feed pages after the throttle";
}

INSTANTIATE_TEST_SUITE_P(Sessions, LateServiceThrottle, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "Anonymous";
                         });

struct ST_CHECKCASE {
    const char* name;
    QStringList serverOptions;
    bool signedIn;
    int exitCode;
};

void PrintTo(const ST_CHECKCASE& c, std::ostream* os) {
    *os << c.name;
}

class LateServiceCheck : public LateServiceTest,
                         public ::testing::WithParamInterface<ST_CHECKCASE> {};

TEST_P(LateServiceCheck, CheckServicePrintsOneLinePerRoute) {
    const ST_CHECKCASE& c = GetParam();
    Start(c.serverOptions);

    const ST_CLIRESULT result = RunCli(
        HostOptions(c.signedIn) + QStringList{QStringLiteral("--check-service"), kAddress}, kRunMs);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.Err().toStdString();
    const QString out = result.Out();
    // The requests stand in the table without their queries.
    for (const char* request : {"/api/v1/users/web_profile_info/", "/web/search/topsearch/",
                                "/api/v1/feed/user/kestrel_demo/username/"})
        EXPECT_TRUE(out.contains(QString::fromLatin1(request))) << request << '\n'
                                                                << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("?query="))) << out.toStdString();
    // A line per route: more lines than the three named above, each with its time.
    static const QRegularExpression timed(QStringLiteral("\\d+\\s*(ms|毫秒)"));
    int routeLines = 0;
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (timed.match(line).hasMatch())
            ++routeLines;
    EXPECT_GE(routeLines, 5) << out.toStdString();
    // Every route once: the first page of each feed, no pictures (the posts
    // query once more after a 403, with the home page's tokens read again).
    QHash<QByteArray, int> asked;
    QHash<QByteArray, int> forbidden;
    for (const ST_LOGLINE& line : ReadLog(server->RequestLog())) {
        EXPECT_FALSE(IsPicture(line.route)) << line.route.toStdString();
        // The home page and the login page are where answers redirect to,
        // not routes: each refusing route may lead there once.
        if (line.route.endsWith(" /") || line.route.endsWith(" /accounts/login/"))
            continue;
        EXPECT_LE(++asked[line.route], 1 + forbidden.value(line.route)) << line.route.toStdString();
        if (line.status == 403 && line.route.startsWith("POST /api/graphql"))
            forbidden[line.route] = 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateServiceCheck,
    ::testing::Values(ST_CHECKCASE{"Anonymous", {}, false, 0},
                      ST_CHECKCASE{"SignedIn", {}, true, 0},
                      ST_CHECKCASE{"Refusing", {QStringLiteral("--refuse-all")}, false, 1}),
    [](const ::testing::TestParamInfo<ST_CHECKCASE>& info) { return info.param.name; });

} // namespace
} // namespace e2e
