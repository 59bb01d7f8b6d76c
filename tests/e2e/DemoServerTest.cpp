// kestrel-cli against kestrel-demo-server: the whole demo account, paged,
// gzip-compressed and with its awkward captions, downloaded byte for byte.
#include "CliProcess.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "net/URLSource2.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace e2e {
namespace {

// Runs the command-line program against a real demo server process and compares what lands on disk
// with what the server hands out. The download test makes a list-only run first and takes its
// addresses as the reference: they give the expected order, the expected marker and, fetched again
// through Fetch, the expected bytes of each file. The service test leaves the command-line program
// out and talks to the server through Ask, passing the tokens of the home page on to the query
// that follows. Both end by stopping the server and checking that it exits with 0.
const QString DEMO_ADDRESS = QStringLiteral("http://www.instagram.com/kestrel_demo");
constexpr int DEMO_PICTURES = 36;

// A failed request gives an empty array, the same as an empty body, so the caller has to check for
// emptiness before comparing.
QByteArray Fetch(const QString& address) {
    const ST_URLREQUEST request(address, QString(), 5000);
    CURLSource2 source;
    return source.SendRequest(request, 0) ? source.Body() : QByteArray();
}

class DemoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty host.
        ASSERT_FALSE(server.BaseUrl().isEmpty()) << "the demo server did not start";
    }

    ST_CLIRESULT Run(const QString& save, const QStringList& options = {}) const {
        // The demo address names a public host; both host options point the run at the local
        // server instead. The address stays last, after the options of the single test.
        return RunCli(QStringList{QStringLiteral("--profile"), profileDir.path(),
                                  QStringLiteral("--save"), save, QStringLiteral("--web-host"),
                                  server.Host(), QStringLiteral("--photo-host"), server.Host(),
                                  QStringLiteral("--quiet")} +
                      options + QStringList{DEMO_ADDRESS});
    }

    CDemoServer server;
    QTemporaryDir profileDir;
    QTemporaryDir rootDir;
};

TEST_F(DemoServerTest, DownloadsTheWholeAccountInListingOrder) {
    // Two save folders keep the runs apart, so the download cannot meet anything the list run
    // wrote.
    const QString listSave = rootDir.path() + QStringLiteral("/list");
    const QString save = rootDir.path() + QStringLiteral("/save");

    const ST_CLIRESULT listed = Run(listSave, {QStringLiteral("--list-only")});
    ASSERT_EQ(listed.exitCode, 0) << listed.Err().toStdString();
    QList<QByteArray> addresses =
        testsupport::ReadAll(listSave + QStringLiteral("/kestrel_demo/kestrel_demo.lst"))
            .split('\n');
    // Each line ends in CR LF, so splitting at LF gives one empty piece after the last line: 36
    // addresses make 37 pieces. The loop below then takes the CR off each one.
    ASSERT_EQ(addresses.size(), DEMO_PICTURES + 1);
    EXPECT_TRUE(addresses.takeLast().isEmpty());
    for (QByteArray& address : addresses) {
        ASSERT_TRUE(address.endsWith('\r'));
        address.chop(1);
    }

    const ST_CLIRESULT downloaded = Run(save);
    ASSERT_EQ(downloaded.exitCode, 0) << downloaded.Err().toStdString();
    const QString folder = save + QStringLiteral("/kestrel_demo/");
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Takes the marker out before the count, and fails if the run did not write one.
    ASSERT_TRUE(files.removeOne(QStringLiteral("pic.zub")));
    EXPECT_EQ(testsupport::ReadAll(folder + QStringLiteral("pic.zub")), addresses.first());
    ASSERT_EQ(files.size(), DEMO_PICTURES);

    // "?2) " numbers the pictures in listing order: file n holds address n.
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\) .*\\.jpg$"));
    QList<bool> seen(DEMO_PICTURES, false);
    for (const QString& name : std::as_const(files)) {
        const QRegularExpressionMatch match = numbered.match(name);
        ASSERT_TRUE(match.hasMatch()) << name.toStdString();
        const int number = match.captured(1).toInt();
        // The range is tested before seen is indexed, so a name starting with 0 or 37 fails here
        // instead of reading outside the list. With 36 files and no number twice, each number from
        // 1 to 36 is used once.
        ASSERT_TRUE(number >= 1 && number <= DEMO_PICTURES && !seen[number - 1])
            << name.toStdString();
        seen[number - 1] = true;
        // Names count from 1 and the list from 0: the file "13) ..." is compared with
        // addresses.at(12).
        const QByteArray served = Fetch(QString::fromLatin1(addresses.at(number - 1)));
        ASSERT_FALSE(served.isEmpty());
        EXPECT_EQ(testsupport::ReadAll(folder + name), served) << name.toStdString();
    }
    EXPECT_TRUE(files.contains(QStringLiteral("1) 日落 sunset.jpg")));
    EXPECT_TRUE(files.contains(QStringLiteral("4) kestrel_demo.jpg")));  // an empty caption
    EXPECT_TRUE(files.contains(QStringLiteral("13) kestrel_demo.jpg"))); // no caption at all

    // The captions that name other places leave nothing outside the album folder.
    QDirIterator it(save, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // folder ends in a slash, so a sibling such as "kestrel_demo2" does not pass as being
        // inside it.
        EXPECT_TRUE(path == save + QStringLiteral("/kestrel_demo") || path.startsWith(folder))
            << path.toStdString();
    }
    // Looks one level higher, for a caption that climbed out of the save folder itself.
    EXPECT_EQ(QDir(rootDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("list"), QStringLiteral("save")}));

    EXPECT_EQ(server.Stop(), 0);
}

struct ST_WIREANSWER {
    int status = 0;
    QString headers;
    QByteArray body;
};

// Unlike Fetch, this returns the answer whether or not SendRequest succeeds, so a test can look at
// a refusal such as 403. A form that is present but empty is still posted; only nullopt leaves the
// verb alone.
ST_WIREANSWER Ask(const QString& address, const QString& headers = {},
                  std::optional<QByteArray> form = std::nullopt) {
    ST_URLREQUEST request(address, QString(), 5000);
    request.headers = headers;
    if (form) {
        request.verb = QStringLiteral("POST");
        request.postData = form;
        // Appended straight to the caller's headers, which therefore have to end in CR LF
        // themselves.
        request.headers += QStringLiteral("Content-Type: application/x-www-form-urlencoded\r\n");
    }
    CURLSource2 source;
    source.SendRequest(request, 0);
    return {source.StatusCode(), source.ResponseHeaders(), source.Body()};
}

// The service of late 2026 over the wire: the home page's cookie and tokens,
// the posts query that needs them, a route that refuses, and the log line of a
// query form that names its doc_id.
TEST(DemoServiceTest, PlaysTheLate2026ServiceOverTheWire) {
    CDemoServer server({QStringLiteral("--service"), QStringLiteral("late-2026")}, true);
    ASSERT_FALSE(server.BaseUrl().isEmpty());
    const QString base = server.BaseUrl();

    const ST_WIREANSWER home = Ask(base + QStringLiteral("/"));
    EXPECT_EQ(home.status, 200);
    EXPECT_TRUE(home.headers.contains(QStringLiteral("Set-Cookie: csrftoken=")))
        << home.headers.toStdString();
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one. Both groups need at least one character, so an
    // empty token does not match.
    static const QRegularExpression tokens(
        QString::fromUtf8(R"re(id="__eqmc">\{"l":"([^"]+)","f":"([^"]+)")re"));
    const QRegularExpressionMatch match = tokens.match(QString::fromUtf8(home.body));
    ASSERT_TRUE(match.hasMatch()) << home.body.toStdString();
    const QString lsd = match.captured(1);
    const QString dtsg = match.captured(2);

    const QByteArray variables =
        R"({"data":{"count":12,"include_reel_media_seen_timestamp":false,"include_relationship_info":true,"latest_besties_reel_media":false,"latest_reel_media":false},"username":"kestrel_demo"})";
    // The JSON and the tokens are percent-encoded so that a quote, plus or ampersand in them
    // cannot change how the form is split.
    const QByteArray form = "doc_id=34579740524958711&server_timestamps=true&variables=" +
                            QUrl::toPercentEncoding(QString::fromLatin1(variables)) +
                            "&lsd=" + QUrl::toPercentEncoding(lsd) +
                            "&fb_dtsg=" + QUrl::toPercentEncoding(dtsg);
    const ST_WIREANSWER posts = Ask(base + QStringLiteral("/api/graphql"),
                                    QStringLiteral("X-FB-LSD: %1\r\n").arg(lsd), form);
    EXPECT_EQ(posts.status, 200);
    EXPECT_TRUE(posts.body.contains("\"xdt_api__v1__feed__user_timeline_graphql_connection\":{"
                                    "\"edges\":[{\"node\":"))
        << posts.body.left(300).toStdString();
    // The same form without the X-FB-LSD header is refused, so the 200 above depended on the
    // header and not on the form alone.
    EXPECT_EQ(Ask(base + QStringLiteral("/api/graphql"), {}, form).status, 403);
    // The feed by id goes back to the home page (followed or not).
    const ST_WIREANSWER byId = Ask(base + QStringLiteral("/api/v1/feed/user/1/?count=12"));
    EXPECT_TRUE(byId.status == 302 || byId.body.contains("__eqmc")) << byId.status;

    EXPECT_EQ(server.Stop(), 0);
    // Read after Stop, when the server can add no more lines.
    const QList<QByteArray> log = server.RequestLog();
    EXPECT_TRUE(log.contains("POST /api/graphql 200 doc_id=34579740524958711"))
        << log.join('\n').toStdString();
}

} // namespace
} // namespace e2e
