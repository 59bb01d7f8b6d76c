// How an album's listing ends, as the run reads it: complete, cut short,
// failed (with the reason) or stopped, for the legacy reader, the web API and
// the automatic choice between them.
#include "app/InstagramListing.h"
#include "download/NamingHost.h"
#include "download/PictureList.h"
#include "net/CookieJar.h"
#include "sources/InstagramAccount.h"

#include "ApiFixtures.h"
#include "HttpTestServer.h"
#include "QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace apifixture;
using ::testing::HasSubstr;
using testsupport::HttpReply;

namespace {

// The naming step's view of one album row, without a controller.
class CFakeHost final : public CNamingHost {
public:
    explicit CFakeHost(ST_PERLISTRECORD row) : row_(std::move(row)) {}
    SaveSettings CurrentSaveSettings() const override {
        SaveSettings naming{};
        naming.namingMode = NAMING_DESCRIPTION;
        naming.folderMode = FOLDER_NONE;
        return naming;
    }
    ST_PERLISTRECORD AlbumRow(int) const override { return row_; }
    int AlbumCount() const override { return 1; }
    int ChosenAlbumCount() const override { return 1; }
    QString ListFolder1() const override { return {}; }
    QString PreviousMarker() const override { return {}; }
    void SetPreviousMarker(const QString&) override {}
    void EndAlbumListing() override {}
    void SetProgressText(const QString&) override {}

private:
    ST_PERLISTRECORD row_;
};

class OutcomeTest : public ::testing::Test {
protected:
    OutcomeTest() { CCookieJar::Instance().Clear(); }
    ~OutcomeTest() override { CCookieJar::Instance().Clear(); }

    ST_ALBUMLISTING List(const ST_PERLISTRECORD& row, int method) {
        CFakeHost host(row);
        pictures.SetFolder(folder.path() + QDir::separator());
        ST_ALBUMLISTINGINPUT input;
        input.extended.instagramListMethod = method;
        input.extended.instagramApiAddress = apiBase.isEmpty() ? server.Url("") : apiBase;
        input.extended.pageIntervalMinSec = 0;
        input.extended.pageIntervalMaxSec = 0;
        input.extended.instagramDownloadVideos = true;
        input.abort = &abort;
        return ListInstagramAlbum(host, pictures, input);
    }
    ST_PERLISTRECORD Account(const QString& webHost) const {
        return MakeInstagramAccountRecord(QStringLiteral("someone"), webHost);
    }

    testsupport::HttpTestServer server;
    CPublicAccount account{server};
    QTemporaryDir folder;
    CPictureList pictures;
    QString apiBase;
    std::atomic<bool> abort{false};
};

TEST_F(OutcomeTest, NothingListeningFailsWithTheReasonInEveryMode) {
    apiBase = QStringLiteral("http://127.0.0.1:1");
    for (const int method : {LIST_METHOD_LEGACY, LIST_METHOD_API, LIST_METHOD_AUTO}) {
        const ST_ALBUMLISTING result = List(Account(QStringLiteral("127.0.0.1:1")), method);
        EXPECT_EQ(result.outcome, ListingOutcome::Failed) << method;
        EXPECT_EQ(result.reason, QStringLiteral("无法连接到服务器（连接被拒绝）")) << method;
        EXPECT_EQ(result.pictures, 0);
    }
}

// An account page the host does not have is an unknown account, not an
// account without pictures (the server's fallback answers 404).
TEST_F(OutcomeTest, ALegacyAccountPageNotFoundFails) {
    const ST_ALBUMLISTING result = List(Account(server.Url("").mid(7)), LIST_METHOD_LEGACY);
    EXPECT_EQ(result.outcome, ListingOutcome::Failed);
    EXPECT_EQ(result.reason, QStringLiteral("账号不存在"));
}

// A first page that is refused, or arrives in an encoding no reader decodes,
// names its reason instead of reading as an account without pictures.
TEST_F(OutcomeTest, AFirstLegacyPageRefusedOrUnreadableFails) {
    const struct {
        const char* name;
        HttpReply reply;
        const char16_t* reason;
    } cases[] = {
        {"500", HttpReply::Text("<html>oops</html>", 500), u"Instagram 服务器出错（HTTP 500）"},
        {"429", HttpReply::Text("<html>slow down</html>", 429),
         u"请求过于频繁，Instagram 要求稍后再试"},
        {"400", HttpReply::Text("<html>bad</html>", 400), u"意外的答复（HTTP 400）"},
        {"brotli", HttpReply::Text("\x1b\x03\x00\xf8").WithHeader("Content-Encoding", "br"),
         u"页面的压缩格式无法解码（br）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/someone", c.reply);
        const ST_ALBUMLISTING result = List(Account(server.Url("").mid(7)), LIST_METHOD_LEGACY);
        EXPECT_EQ(result.outcome, ListingOutcome::Failed);
        EXPECT_EQ(result.reason, QString::fromUtf16(c.reason));
        EXPECT_EQ(result.pictures, 0);
    }
}

TEST_F(OutcomeTest, InAutoModeBothFailuresAreNamed) {
    // The legacy pages on a host where nothing listens, the API answering 404.
    server.Serve(kProfilePath, Json(R"({"message":"","status":"fail"})", 404));
    const ST_ALBUMLISTING result = List(Account(QStringLiteral("127.0.0.1:1")), LIST_METHOD_AUTO);
    EXPECT_EQ(result.outcome, ListingOutcome::Failed);
    EXPECT_TRUE(result.reason.startsWith(
        QStringLiteral("旧版页面：无法连接到服务器（连接被拒绝）；网页接口：")))
        << result.reason.toStdString();
    EXPECT_TRUE(result.reason.contains(QStringLiteral("账号页面（账号不存在）")))
        << result.reason.toStdString();
}

// A page past the cap fails the album in both readers; gzip included.
TEST_F(OutcomeTest, APageTooLargeFailsTheAlbum) {
    constexpr qint64 kTooLarge = 32 * 1024 * 1024 + 1;
    server.Serve("/someone", HttpReply::Generated(kTooLarge));
    server.Serve(kProfilePath, HttpReply::Generated(kTooLarge));
    for (const int method : {LIST_METHOD_LEGACY, LIST_METHOD_API}) {
        const ST_ALBUMLISTING result = List(Account(server.Url("").mid(7)), method);
        EXPECT_EQ(result.outcome, ListingOutcome::Failed) << method;
        EXPECT_EQ(result.reason, QStringLiteral("页面过大")) << method;
    }
    // Small on the wire, past the cap once inflated.
    server.Serve(
        kProfilePath,
        HttpReply::Text(QByteArray(kTooLarge, ' ') + "{}", 200, "application/json").Gzipped());
    const ST_ALBUMLISTING inflated = List(Account(server.Url("").mid(7)), LIST_METHOD_API);
    EXPECT_EQ(inflated.outcome, ListingOutcome::Failed);
    EXPECT_EQ(inflated.reason, QStringLiteral("页面过大"));
}

TEST_F(OutcomeTest, AFailureAfterListedPostsIsCutShort) {
    server.Serve("/someone", HttpReply::Text("<html></html>"));
    server.Serve(kProfilePath,
                 Json(ProfileWithPosts(QStringLiteral("4242"),
                                       Connection({Node(QStringLiteral("N1"), account.Pic("n1"))},
                                                  true, QStringLiteral("C1")),
                                       account.Pic("face"))));
    server.Serve(kQueryPath, Json(R"({"message":"feedback_required","status":"fail"})", 400));
    server.Serve(kFeedPath, Json(R"({"message":"feedback_required","status":"fail"})", 400));

    const ST_ALBUMLISTING result = List(Account(server.Url("").mid(7)), LIST_METHOD_AUTO);

    EXPECT_EQ(result.outcome, ListingOutcome::CutShort);
    EXPECT_EQ(result.pictures, 1);
    EXPECT_THAT(result.reason.toStdString(), HasSubstr("feedback_required"));
    EXPECT_EQ(result.coverAddress, account.Pic("face"));
}

TEST_F(OutcomeTest, AnEmptyAccountIsComplete) {
    server.Serve("/someone", HttpReply::Text("<html></html>"));
    server.Serve(kProfilePath,
                 Json(ProfileWithPosts(QStringLiteral("4242"), Connection({}, false, {}, 0),
                                       account.Pic("face"))));
    const ST_ALBUMLISTING result = List(Account(server.Url("").mid(7)), LIST_METHOD_AUTO);
    EXPECT_EQ(result.outcome, ListingOutcome::Complete);
    EXPECT_TRUE(result.reason.isEmpty());
    EXPECT_EQ(result.pictures, 0);
    EXPECT_EQ(result.coverAddress, account.Pic("face"));
}

TEST_F(OutcomeTest, APostRowListsThePostThroughTheApiWhateverTheMode) {
    server.Serve("/api/v1/media/1738108384011212759/info/",
                 Json(MediaInfo(Post(Carousel({Image({Candidate(account.Pic("c1"), 9, 9)}),
                                               VideoOf(account.Pic("v") + QStringLiteral(".mp4"),
                                                       account.Pic("V") + QStringLiteral(".mp4"),
                                                       account.Pic("cover"))}),
                                     QStringLiteral("Beach")),
                                QStringLiteral("owner"))));
    const ST_PERLISTRECORD row = MakeInstagramPostRecord(
        QStringLiteral("BgfAF3KHdfX"), QStringLiteral("owner"), server.Url("").mid(7));
    const ST_ALBUMLISTING result = List(row, LIST_METHOD_LEGACY);
    EXPECT_EQ(result.outcome, ListingOutcome::Complete);
    EXPECT_TRUE(result.usedApi);
    ASSERT_EQ(pictures.Count(), 2);
    EXPECT_EQ(pictures.Address(1), account.Pic("V") + QStringLiteral(".mp4"));
    // A video's file takes the extension of its address.
    EXPECT_TRUE(pictures.FileName(1).endsWith(QStringLiteral(".mp4")))
        << pictures.FileName(1).toStdString();
    EXPECT_TRUE(pictures.FileName(0).endsWith(QStringLiteral(".jpg")));
}

TEST_F(OutcomeTest, LegacyPagingInCirclesIsCutShortWithTheReason) {
    const QByteArray page = R"({"items":[{"caption":{"text":"a\nb"},"images":)"
                            R"({"standard_resolution":{"url":"http:\/\/x.test\/1.jpg","w":1}},)"
                            R"("type":"image","id":"7_1"}]})";
    server.Serve("/someone", HttpReply::Text(page));
    server.Serve("/someone/media", HttpReply::Text(page));
    const ST_ALBUMLISTING result = List(Account(server.Url("").mid(7)), LIST_METHOD_LEGACY);
    EXPECT_EQ(result.outcome, ListingOutcome::CutShort);
    EXPECT_THAT(result.reason.toStdString(), HasSubstr("列表不完整"));
    EXPECT_LE(server.RequestCount(), 3);
}

} // namespace
