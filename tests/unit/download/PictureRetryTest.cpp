// A picture whose request fails for a reason that may pass is tried again (up
// to three times, each try a fresh temporary file), then the second address;
// what failed in the end is named with its reason.
#include "download/PictureRetry.h"
#include "download/DownloadWorker.h"
#include "net/FetchURL.h"

#include "HttpTestServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

class PictureRetryTest : public ::testing::Test {
protected:
    PictureRetryTest() {
        params.limits.diskFloorBytes = 0;
        params.limits.pauseMsPerSecond = 1; // the pauses of 1 s and 3 s take 1 and 3 ms
        params.onPictureFailed = [this](const QString& name, const QString& reason) {
            const std::lock_guard lock(mutex);
            reasons.append(name + u'|' + reason);
        };
    }

    // Serves reply for the first `failures` requests to path, then a picture.
    void FailThenServe(const QByteArray& path, const HttpReply& reply, int failures) {
        server.Serve(path, [reply, failures,
                            count = std::make_shared<std::atomic<int>>(0)](const HttpRequest&) {
            return ++*count <= failures ? reply : HttpReply::Generated(5000);
        });
    }

    bool Download(const QString& address) {
        const CPictureList::Entry entry{address, QStringLiteral("a.jpg"), QString()};
        return DownloadWorkerFunc(entry, folder.path() + QDir::separator(), params, nullptr);
    }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    testsupport::HttpTestServer server;
    QTemporaryDir folder;
    ST_DOWNLOADPARAMS params;
    std::mutex mutex;
    QStringList reasons;
};

TEST_F(PictureRetryTest, FailuresThatMayPassAreTriedThreeTimesAndTheRestOnce) {
    constexpr int kAlways = 99;
    const struct {
        const char* what;
        HttpReply reply;
        int failures;
        bool written;
        int requests;
        const char16_t* reason;
    } cases[] = {
        {"503 once", HttpReply::Text("busy", 503), 1, true, 2, nullptr},
        {"503 twice", HttpReply::Text("busy", 503), 2, true, 3, nullptr},
        {"503 always", HttpReply::Text("busy", 503), kAlways, false, 3, u"503 服务器暂时不可用"},
        {"429 then a picture", HttpReply::Text("slow down", 429).WithHeader("Retry-After", "2"), 1,
         true, 2, nullptr},
        {"body cut short", HttpReply::Generated(5000).CloseAt(1000), kAlways, false, 3,
         u"服务器返回的文件不完整，已放弃"},
        {"404", HttpReply::Text("gone", 404), kAlways, false, 1, u"404 文件不存在"},
        {"an unusual status", HttpReply::Text("?", 418), kAlways, false, 1, u"418 请求被拒绝"},
        // The server asks for a longer wait than a picture is kept waiting.
        {"429 for an hour", HttpReply::Text("later", 429).WithHeader("Retry-After", "3600"),
         kAlways, false, 1, u"429 请求过于频繁"},
        {"a part of the file", HttpReply::Generated(500).WithStatus(206), kAlways, false, 1,
         u"服务器返回的文件不完整，已放弃"},
        {"redirect to a local file", HttpReply::Redirect("file:///etc/passwd"), kAlways, false, 1,
         u"重定向到了不支持的地址：file:///etc/passwd"},
        {"redirect to ftp", HttpReply::Redirect("ftp://127.0.0.1/a.jpg"), kAlways, false, 1,
         u"重定向到了不支持的地址：ftp://127.0.0.1/a.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reasons.clear();
        server.ClearRequests();
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        FailThenServe("/file", c.reply, c.failures);

        EXPECT_EQ(Download(server.Url("/file")), c.written);

        EXPECT_EQ(server.RequestCount(), c.requests);
        EXPECT_EQ(reasons, c.reason ? QStringList{u"a.jpg|"_qs + QString::fromUtf16(c.reason)}
                                    : QStringList());
        // Every failed try took its temporary file with it.
        EXPECT_EQ(Files(), c.written ? QStringList{QStringLiteral("a.jpg")} : QStringList());
    }
}

TEST_F(PictureRetryTest, SecondAddressComesAfterTheTriesOfTheFirst) {
    server.Serve("/first", HttpReply::Text("busy", 503));
    server.Serve("/second", HttpReply::Generated(5000));

    EXPECT_TRUE(Download(server.Url("/first") + u"\r\n" + server.Url("/second")));

    EXPECT_EQ(server.RequestsTo("/first").size(), 3);
    EXPECT_EQ(server.RequestsTo("/second").size(), 1);
    EXPECT_TRUE(reasons.isEmpty());
}

TEST_F(PictureRetryTest, NetworkFailuresAreNamed) {
    testsupport::HttpTestServer gone;
    const QString address = gone.Url("/file");
    gone.Stop();
    EXPECT_FALSE(Download(address));
    EXPECT_EQ(reasons, QStringList{QStringLiteral("a.jpg|连接被拒绝")});

    reasons.clear();
    params.limits.lowSpeedTimeSec = 1;
    server.Serve("/file", HttpReply::Generated(qint64(1) << 30).Drip(50, 200));
    EXPECT_FALSE(Download(server.Url("/file")));
    EXPECT_EQ(server.RequestCount(), 3); // a trickle too may pass
    EXPECT_EQ(reasons, QStringList{QStringLiteral("a.jpg|传输过慢")});
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(PictureRetryTest, PausesGrowAndFollowTheServersRetryAfter) {
    ST_TRANSFERLIMITS limits;
    limits.pauseMsPerSecond = 1000;
    const auto pauseAfter = [&](const HttpReply& reply, int triesDone) {
        server.Serve("/p", reply);
        ST_URLREQUEST request(server.Url("/p"), folder.filePath(QStringLiteral("p.jpg")));
        request.retryDelay = 0;
        CURLSource2 source;
        EXPECT_FALSE(FetchURL(request, source, 3));
        return PictureRetryPause(source, triesDone, limits);
    };
    using std::chrono::milliseconds;
    const HttpReply busy = HttpReply::Text("busy", 503);
    EXPECT_EQ(pauseAfter(busy, 1), milliseconds(1000));
    EXPECT_EQ(pauseAfter(busy, 2), milliseconds(3000));
    EXPECT_EQ(pauseAfter(busy, 3), std::nullopt); // three tries in all
    HttpReply asked = HttpReply::Text("later", 429).WithHeader("Retry-After", "45");
    EXPECT_EQ(pauseAfter(asked, 1), milliseconds(45000));
    HttpReply shorter = HttpReply::Text("later", 503).WithHeader("Retry-After", "0");
    EXPECT_EQ(pauseAfter(shorter, 2), milliseconds(3000)); // never shorter than our own
}

TEST(RetryAfterTest, SecondsOrAnHttpDate) {
    const QDateTime now(QDate(2015, 10, 21), QTime(7, 27, 0), Qt::UTC);
    const struct {
        const char* value;
        std::optional<qint64> seconds;
    } cases[] = {
        {"120", 120},
        {" 7 ", 7},
        {"Wed, 21 Oct 2015 07:28:00 GMT", 60},
        {"Wed, 21 Oct 2015 07:00:00 GMT", 0}, // already past
        {"99999999999999999999", 999999999},
        {"soon", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryAfterSeconds(c.value, now), c.seconds) << c.value;
}

} // namespace
