/*
 * Drives FetchURL against a local test server and checks how often it sends, when it pauses, which
 * answers it turns down and how a cancel ends it. A test serves a reply, adjusts the request held
 * by the fixture and calls Fetch, which fills in the address. The verdict is then compared with
 * the server's request count, because that count shows whether an answer was accepted at once or
 * tried again.
 */
#include "EngineFixture.h"

#include "net/FetchURL.h"

#include <atomic>

using testsupport::HttpReply;
using testsupport::HttpRequest;
using Clock = std::chrono::steady_clock;

class FetchTest : public EngineTest {
protected:
    // The delay counts in seconds, so zero keeps the tests that do not measure pauses quick.
    FetchTest() { request.retryDelay = 0; }

    // Only the address is replaced. Other request fields keep their values, so a test can change
    // one field and fetch again.
    bool Fetch(const char* path, unsigned flags = 0) {
        request.address = server.Url(path);
        return FetchURL(request, source, flags);
    }
};

TEST_F(FetchTest, NoAttemptsSendNothing) {
    server.Serve("/page", HttpReply::Text("page"));
    request.attempts = 0;
    EXPECT_FALSE(Fetch("/page"));
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(FetchTest, SilentServerIsTriedEveryAttemptWithAPauseAfterEach) {
    server.Serve("/silent", HttpReply::Text("x").DelayHead(HttpReply::kForever));
    request.attempts = 3;
    // One second here, while stepTimeout is in milliseconds. Three waits of 150 ms and three
    // pauses of 1000 ms give at least 3450 ms; pauses only between attempts would give about 2450
    // ms and miss the lower bound.
    request.retryDelay = 1;
    request.stepTimeout = 150;
    const auto start = Clock::now();
    EXPECT_FALSE(Fetch("/silent"));
    const qint64 elapsed = MillisecondsSince(start);
    EXPECT_EQ(server.RequestCount(), 3);
    EXPECT_GE(elapsed, 3 * 1000 + 3 * 150); // the pause follows the last attempt too
    EXPECT_LT(elapsed, 3 * 1000 + 3 * 150 + 3000);
}

TEST_F(FetchTest, RejectedAnswerIsRetried) {
    std::atomic<int> calls{0};
    server.Serve("/flaky", [&calls](const HttpRequest&) {
        // The first call sees 1 and gets the login page, the second sees 2 and gets the photos, so
        // the third permitted attempt stays unused.
        return HttpReply::Text(++calls == 1 ? "please log in" : "photos");
    });
    request.attempts = 3;
    request.rejectText = "log in";
    ASSERT_TRUE(Fetch("/flaky"));
    EXPECT_EQ(source.Body(), "photos");
    EXPECT_EQ(server.RequestCount(), 2);
}

struct ContentCase {
    const char* name;
    QByteArray body;
    bool gzip;
    unsigned flags;
    // An exclusive bound: with 100 here, 100 bytes are refused and 101 are accepted.
    std::uint32_t minLength;
    QByteArray reject;
    bool accepted;
};

void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

class ContentCheck : public FetchTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentCheck, JudgesTheAnswer) {
    const ContentCase& c = GetParam();
    HttpReply reply = HttpReply::Text(c.body);
    if (c.gzip)
        reply.Gzipped();
    server.Serve("/page", reply);
    // Two attempts make the verdict visible in the request count: an accepted answer stops after
    // one, a refused one uses both.
    request.attempts = 2;
    request.minLength = c.minLength;
    request.rejectText = c.reject;
    EXPECT_EQ(Fetch("/page", c.flags), c.accepted);
    EXPECT_EQ(server.RequestCount(), c.accepted ? 1 : 2);
    EXPECT_FALSE(source.Body().isEmpty()); // the last answer stays for the caller
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ContentCheck,
    ::testing::Values(
        ContentCase{"LengthEqualToMinimum", QByteArray(100, 'a'), false, 0, 100, {}, false},
        ContentCase{"LengthAboveMinimum", QByteArray(101, 'a'), false, 0, 100, {}, true},
        ContentCase{"RejectTextPresent", "<p>please log in</p>", false, 0, 0, "log in", false},
        ContentCase{"RejectTextAbsent", "<p>photos</p>", false, 0, 0, "log in", true},
        ContentCase{"RejectTextOtherCase", "<p>LOG IN</p>", false, 0, 0, "log in", true},
        // bit 0 of the flags judges the inflated content, otherwise the raw bytes
        ContentCase{"InflatedLongEnough", QByteArray(500, 'z'), true, 1, 400, {}, true},
        ContentCase{"CompressedTooShort", QByteArray(500, 'z'), true, 0, 400, {}, false},
        ContentCase{"InflatedRejectText", "aaa secret aaa", true, 1, 0, "secret", false},
        ContentCase{"CompressedHidesRejectText", "aaa secret aaa", true, 0, 0, "secret", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FetchTest, FileContentIsJudgedByItsByteCount) {
    server.Serve("/pic.jpg", HttpReply::Generated(100));
    request.outputFile = FilePath("pic.jpg");
    request.minLength = 100;
    request.rejectText = "a"; // not applied to files
    EXPECT_FALSE(Fetch("/pic.jpg"));
    // The file has 100 bytes, which fails a minimum of 100 and passes one of 99.
    request.minLength = 99;
    EXPECT_TRUE(Fetch("/pic.jpg"));
}

TEST_F(FetchTest, CancelEndsAttemptsAndPausesAtOnce) {
    server.Serve("/silent", HttpReply::Text("x").DelayHead(HttpReply::kForever));
    std::atomic<bool> cancel{false};
    request.cancel = &cancel;
    // Run to the end, five waits of 100 ms and five pauses of 30 s would take over 150 s.
    request.attempts = 5;
    request.retryDelay = 30;
    request.stepTimeout = 100;
    std::thread stopper([&] {
        server.WaitForRequests(1, 5000);
        // 300 ms outlasts the 100 ms step time-out, so the cancel lands in the first pause and not
        // in the attempt itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const auto start = Clock::now();
    EXPECT_FALSE(Fetch("/silent"));
    // The thread uses the local cancel flag, and destroying a joinable std::thread ends the
    // program.
    stopper.join();
    EXPECT_LT(MillisecondsSince(start), 5000);
    EXPECT_EQ(server.RequestCount(), 1);
}
