// kestrel-cli against the service as it answered in November 2026 (the demo
// server's --service nov-2026): pages loaded as a browser navigates to them,
// the visitor's posts from the account page and the visitor query, the
// signed-in ones from the signed-in query with the page's tokens, and query
// ids read from the site's scripts when the built-in ones have gone stale.
// Every pause is 0, so a listing that waits or asks dead routes first shows.
#include "CliProcess.h"
#include "DemoServiceFixture.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace e2e {
namespace {

const QString kAccount = QStringLiteral("kestrel_demo");
const QString kAddress = QStringLiteral("http://www.instagram.com/kestrel_demo");
constexpr int kPictures = 48; // four pages of 12
constexpr int kRunMs = 25000;
const QByteArray kSignedInDoc = "29104886249145907";
const QByteArray kSignedOutDoc = "28904005159232689";
// The ids the site's scripts name in this set.
const QByteArray kScriptSignedInDoc = "39104886249145907";
const QByteArray kScriptSignedOutDoc = "38904005159232689";

bool IsRetired(const QByteArray& line) {
    for (const char* route : {"/api/v1/users/web_profile_info/", "/web/search/topsearch/",
                              "/api/v1/feed/user/", "doc_id=34579740524958711"})
        if (line.contains(route))
            return true;
    return false;
}

class NovServiceTest : public CDemoServiceFixture {
protected:
    void Start(const QStringList& serverOptions = {}) {
        StartService(QStringLiteral("nov-2026"),
                     QStringList{QStringLiteral("--pictures"), QString::number(kPictures)} +
                         serverOptions);
    }

    ST_CLIRESULT Download(bool signedIn) const {
        return DownloadAddress(signedIn, kAddress, kRunMs);
    }

    // The demo's newest post (seed 1), whose short code is its id in base 36,
    // downloaded by a visitor.
    ST_CLIRESULT DownloadNewestPost() const {
        constexpr quint64 kNewestId = 1123456789000100000ULL;
        const QString address =
            server->BaseUrl() + QStringLiteral("/p/") +
            QString::fromLatin1(QByteArray::number(kNewestId % 0xFFFFFFFFFFULL, 36)) + u'/';
        return DownloadAddress(false, address, kRunMs);
    }

    QString IdFile() const {
        return profileDir.path() + QStringLiteral("/instagram-query-ids.txt");
    }

    qsizetype Pictures() const {
        return QDir(save() + QLatin1Char('/') + kAccount)
            .entryList({QStringLiteral("*.jpg")}, QDir::Files)
            .size();
    }

    // Every file under the save folder, relative to it.
    QStringList SavedFiles() const {
        QStringList files;
        const QDir root(save());
        for (QDirIterator it(save(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files.append(root.relativeFilePath(it.next()));
        return files;
    }

    QByteArray IdFileText() const {
        QFile file(IdFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lines of the log that ask for posts with that query id and got them.
    int PagesOf(const QByteArray& docId) {
        int pages = 0;
        for (const QByteArray& line : server->RequestLog())
            if (line.contains(" 200 ") && line.contains(QByteArray(QByteArray("doc_id=") + docId)))
                ++pages;
        return pages;
    }
};

class NovServiceListing : public NovServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NovServiceListing, ListsEveryPostWithoutAskingARetiredRoute) {
    Start();
    const bool signedIn = GetParam();

    const ST_CLIRESULT result = Download(signedIn);

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures(), kPictures);
    for (const QByteArray& line : server->RequestLog())
        EXPECT_FALSE(IsRetired(line)) << line.toStdString();
    // Visitors get the first page from the account page, three more from the query.
    const int pages = PagesOf(signedIn ? kSignedInDoc : kSignedOutDoc) +
                      PagesOf(signedIn ? kScriptSignedInDoc : kScriptSignedOutDoc);
    EXPECT_EQ(pages, signedIn ? 4 : 3);
}

TEST_P(NovServiceListing, IdsReadFromTheScriptsListWhenTheBuiltInOnesAreStale) {
    Start({QStringLiteral("--variant"), QStringLiteral("ids-moved")});
    const bool signedIn = GetParam();

    const ST_CLIRESULT result = Download(signedIn);

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures(), kPictures);
    const QByteArray scriptDoc = signedIn ? kScriptSignedInDoc : kScriptSignedOutDoc;
    EXPECT_EQ(PagesOf(scriptDoc), signedIn ? 4 : 3);
    EXPECT_TRUE(IdFileText().contains(QByteArray('\t' + scriptDoc + '\t')))
        << IdFileText().toStdString();
}

TEST_P(NovServiceListing, AStaleIdCachedByAnEarlierRunIsDroppedWhenRefused) {
    Start({QStringLiteral("--variant"), QStringLiteral("no-script")});
    const bool signedIn = GetParam();
    ASSERT_TRUE(testsupport::WriteAll(
        IdFile(), "# Kestrel: Instagram query ids read from the site\n"
                  "PolarisProfilePostsTabContentQuery_connection\t11111\t2026-10-01\n"
                  "PolarisLoggedOutDesktopWWWProfilePostsTabContentQuery_connection\t22222\t"
                  "2026-10-01\n"));

    const ST_CLIRESULT result = Download(signedIn);

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures(), kPictures);
    const QByteArray stale = signedIn ? "11111" : "22222";
    int staleAsked = 0;
    for (const QByteArray& line : server->RequestLog())
        staleAsked += line.contains(QByteArray("doc_id=" + stale)) ? 1 : 0;
    EXPECT_EQ(staleAsked, 1);
    EXPECT_FALSE(IdFileText().contains(QByteArray('\t' + stale + '\t')))
        << IdFileText().toStdString();
    EXPECT_EQ(PagesOf(signedIn ? kSignedInDoc : kSignedOutDoc), signedIn ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Sessions, NovServiceListing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "Anonymous";
                         });

TEST_F(NovServiceTest, VisitorsAtTheAnonymousLimitGetTheFirstPostsAndAreToldToLogIn) {
    Start({QStringLiteral("--variant"), QStringLiteral("anonymous-limit")});

    const ST_CLIRESULT result = Download(false);

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    // Cut short, never complete.
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_EQ(Pictures(), 12);
    EXPECT_TRUE(result.Err().contains(QStringLiteral("登录后可获取更多")))
        << result.Err().toStdString();
    // And how to log in from the command line.
    EXPECT_TRUE(result.Err().contains(QStringLiteral("--cookies"))) << result.Err().toStdString();
}

TEST_F(NovServiceTest, AVisitorGetsASinglePostFromItsPage) {
    Start();

    const ST_CLIRESULT result = DownloadNewestPost();

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // The album takes the post's code, as the owner's name needs a login.
    EXPECT_EQ(SavedFiles().filter(QStringLiteral(".jpg")).size(), 1)
        << SavedFiles().join(u' ').toStdString();
    for (const QByteArray& line : server->RequestLog())
        EXPECT_FALSE(line.contains("/api/graphql")) << line.toStdString();
}

TEST_F(NovServiceTest, AVisitorIsToldToLogInWhenThePostPageCarriesNoPost) {
    Start({QStringLiteral("--variant"), QStringLiteral("post-login-only")});

    const ST_CLIRESULT result = DownloadNewestPost();

    ASSERT_TRUE(result.finished) << "still running after " << kRunMs << " ms";
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(SavedFiles().isEmpty()) << SavedFiles().join(u' ').toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("请先登录"))) << result.Err().toStdString();
    // The visitor's post query was asked after the page.
    int queries = 0;
    for (const QByteArray& line : server->RequestLog())
        queries += line.contains("doc_id=27130156389949648") ? 1 : 0;
    EXPECT_EQ(queries, 1);
}

TEST_F(NovServiceTest, CheckServiceShowsTheNewRoutesFirstAndWhereEachIdCameFrom) {
    Start();

    const ST_CLIRESULT result = RunCli(
        HostOptions(true) + QStringList{QStringLiteral("--check-service"), kAddress}, kRunMs);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    const QString out = result.Out();
    const qsizetype newQuery = out.indexOf(QStringLiteral("/api/graphql"));
    const qsizetype oldFeed = out.indexOf(QStringLiteral("/api/v1/feed/user/"));
    ASSERT_GE(newQuery, 0) << out.toStdString();
    EXPECT_TRUE(oldFeed < 0 || newQuery < oldFeed) << out.toStdString();
    // The ids were read from the site's scripts.
    EXPECT_TRUE(out.contains(QString::fromLatin1(kScriptSignedInDoc))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("网站脚本"))) << out.toStdString();
}

} // namespace
} // namespace e2e
