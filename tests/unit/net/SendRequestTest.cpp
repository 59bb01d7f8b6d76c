#include "EngineFixture.h"

#include "net/BrowserIdentity.h"

#include <atomic>
#include <thread>

using testsupport::HttpReply;
using testsupport::HttpRequest;
using Clock = std::chrono::steady_clock;

namespace {
// Pages, the API and pictures all go out as the same browser.
const QByteArray kAgent = kBrowserUserAgent;
} // namespace

TEST_F(EngineTest, EmptyBodyIsAnAnswerUnlessAMinimumIsSet) {
    server.Serve("/empty", HttpReply::Text(""));
    EXPECT_TRUE(Send("/empty"));
    EXPECT_TRUE(source.Body().isEmpty());
    EXPECT_EQ(source.BodyBytes(), 0);

    // One KB means 1024 bytes, which an empty body cannot reach.
    request.minSizeKB = 1;
    EXPECT_FALSE(Send("/empty"));
}

TEST_F(EngineTest, ErrorPageIsTheBodyOfAPageRequest) {
    server.Serve("/missing", HttpReply::Text("<h1>gone</h1>", 404));
    // An error status still counts as success for a page request, so callers have to look at
    // StatusCode() themselves. The same status fails a request that writes to a file.
    ASSERT_TRUE(Send("/missing"));
    EXPECT_EQ(source.Body(), "<h1>gone</h1>");
    EXPECT_EQ(source.StatusCode(), 404);
    EXPECT_TRUE(source.ResponseHeaders().startsWith(u"HTTP/1.1 404 Not Found\r\n"));
    // The stored head keeps the blank line that ends it.
    EXPECT_TRUE(source.ResponseHeaders().endsWith(u"\r\n\r\n"));
}

TEST_F(EngineTest, AnnouncedLengthBelowMinimumFailsWithoutWaitingForTheBody) {
    // The body never comes: only a decision on the head can end this quickly.
    server.Serve("/small", HttpReply::Generated(1000).StallAt(0, HttpReply::kForever));
    // The announced 1000 bytes are below 1024. The read time-out of 20 s lies above the 10 s
    // bound, so running into it would fail the test.
    request.minSizeKB = 1;
    request.readTimeout = 20000;
    const auto start = Clock::now();
    EXPECT_FALSE(Send("/small"));
    EXPECT_LT(MillisecondsSince(start), 10000);
    EXPECT_TRUE(source.Body().isEmpty());
    EXPECT_EQ(source.BodyBytes(), 0);
}

TEST_F(EngineTest, AnnouncedLengthAboveMaximumFails) {
    server.Serve("/big", HttpReply::Generated(3000));
    request.maxSizeKB = 2;
    EXPECT_FALSE(Send("/big"));
    // Zero bytes show that the refusal came from the announced length, 3000 against 2048, and not
    // from counting the body.
    EXPECT_EQ(source.BodyBytes(), 0);
}

TEST_F(EngineTest, UnannouncedBodyBelowMinimumIsReadThenRefused) {
    // Without a Content-Length the size is known only at the end. The request then fails, but the
    // body that was read stays available.
    server.Serve("/small", HttpReply::Text(QByteArray(1000, 'x')).WithoutContentLength());
    request.minSizeKB = 1;
    EXPECT_FALSE(Send("/small"));
    EXPECT_EQ(source.Body(), QByteArray(1000, 'x'));
}

struct MaximumCase {
    // Zero means no maximum.
    std::uint32_t maxKB;
    qsizetype bodySize;
    bool accepted;
};

void PrintTo(const MaximumCase& c, std::ostream* out) {
    *out << c.bodySize << " bytes, maximum " << c.maxKB << " KB";
}

class MaximumSize : public EngineTest, public ::testing::WithParamInterface<MaximumCase> {};

TEST_P(MaximumSize, ChunkedBodyIsBoundWhileItArrives) {
    const MaximumCase c = GetParam();
    server.Serve("/chunked", HttpReply::Text(QByteArray(c.bodySize, 'b')).Chunked({300}));
    request.maxSizeKB = c.maxKB;
    EXPECT_EQ(Send("/chunked"), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(source.Body().size(), c.bodySize);
    } else {
        // The bytes read up to the crossing stay; the rest was not taken.
        EXPECT_GT(source.Body().size(), 1024);
        // In pieces of 300 bytes the total passes 1024 with the fourth, at 1200, well before all
        // 2000 have arrived.
        EXPECT_LT(source.Body().size(), c.bodySize);
    }
}

// The maximum is inclusive: exactly 1024 bytes pass a limit of 1 KB.
INSTANTIATE_TEST_SUITE_P(Limits, MaximumSize,
                         ::testing::Values(MaximumCase{0, 2000, true}, MaximumCase{1, 1024, true},
                                           MaximumCase{1, 2000, false}));

// The begin marker drops everything up to and including its last occurrence, so "1XY2XY3" becomes
// "3". The end marker drops itself and all that follows, so "3ZW4" becomes "3". An empty marker
// cuts nothing.
struct CutCase {
    QByteArray begin;
    QByteArray end;
    QByteArray body;
    QByteArray expected;
    QList<qsizetype> chunks; // empty: one piece
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.body.toStdString() << " cut by '" << c.begin.toStdString() << "' and '"
         << c.end.toStdString() << "', pieces " << (c.chunks.isEmpty() ? 0 : c.chunks.first());
}

class StreamingCut : public EngineTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(StreamingCut, TrimsTheBodyWhileItArrives) {
    const CutCase c = GetParam();
    HttpReply reply = HttpReply::Text(c.body);
    if (!c.chunks.isEmpty())
        reply.Chunked(c.chunks);
    server.Serve("/cut", reply);
    request.beginCut = c.begin;
    request.endCut = c.end;
    ASSERT_TRUE(Send("/cut"));
    EXPECT_EQ(source.Body(), c.expected);
}

// Pieces of one byte separate X from Y, and pieces of two split "3ZW4" into "3Z" and "W4", so a
// possible marker start must be carried over to the next piece. In the last case the body ends in
// half a marker, and that "X" must still be delivered.
INSTANTIATE_TEST_SUITE_P(
    Markers, StreamingCut,
    ::testing::Values(CutCase{"XY", "", "1XY2XY3", "3", {}}, CutCase{"", "ZW", "3ZW4", "3", {}},
                      CutCase{"XY", "ZW", "1XY2ZW3", "2", {}},
                      // markers split across the pieces in which the body arrives
                      CutCase{"XY", "", "1XY2XY3", "3", {1}}, CutCase{"", "ZW", "3ZW4", "3", {2}},
                      CutCase{"XY", "ZW", "1XY2ZW3", "2", {1}},
                      CutCase{"XY", "ZW", "1X", "1X", {}}));

TEST_F(EngineTest, EndCutStopsReadingAndSucceeds) {
    // After the marker the server stalls: only a transfer that stops reading returns early.
    server.Serve("/cut", HttpReply::Text("3ZW4").StallAt(4, HttpReply::kForever));
    request.endCut = "ZW";
    request.readTimeout = 20000;
    const auto start = Clock::now();
    ASSERT_TRUE(Send("/cut"));
    EXPECT_LT(MillisecondsSince(start), 10000);
    EXPECT_EQ(source.Body(), "3");
}

TEST_F(EngineTest, GzipBodyIsFlaggedAndLeftUncut) {
    const QByteArray page = "1XY<html>gz</html>";
    server.Serve("/gz", HttpReply::Text(page).Gzipped());
    request.beginCut = "XY";
    ASSERT_TRUE(Send("/gz"));
    EXPECT_TRUE(source.IsGzip());
    // The body stays compressed exactly as it arrived. Markers are meant for the page text, and
    // cutting the packed bytes would ruin the stream.
    EXPECT_EQ(source.Body(), testsupport::Compress(page));

    server.Serve("/plain", HttpReply::Text(page));
    // The begin marker is still set and now applies, as this body is plain. The same source object
    // is used again, so the gzip flag must not survive from the previous answer.
    ASSERT_TRUE(Send("/plain"));
    EXPECT_FALSE(source.IsGzip());
    EXPECT_EQ(source.Body(), "<html>gz</html>");
}

TEST_F(EngineTest, HeaderBlockGoesOutAsWrittenWithTheAgentString) {
    server.Serve("/h", HttpReply::Text("ok"));
    ASSERT_TRUE(Send("/h"));
    EXPECT_EQ(server.Requests().last().Header("User-Agent"), kAgent);
    EXPECT_FALSE(server.Requests().last().HasHeader("Referer"));

    // An agent line in the block takes the place of the default. The block also covers a colon
    // without a space after it and a last line without an ending.
    request.headers = QStringLiteral("User-Agent: Own/1.0\r\nAccept-Encoding: gzip, "
                                     "deflate\r\nAccept-Language:zh-CN,zh;q=0.8\r\nReferer: .");
    ASSERT_TRUE(Send("/h"));
    const HttpRequest sent = server.Requests().last();
    EXPECT_EQ(sent.Header("User-Agent"), "Own/1.0");
    EXPECT_EQ(sent.Header("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(sent.Header("Accept-Language"), "zh-CN,zh;q=0.8");
    EXPECT_EQ(sent.Header("Referer"), ".");
}

TEST_F(EngineTest, HeaderLineCannotSmuggleAnotherLine) {
    server.Serve("/h", HttpReply::Text("ok"));
    // A bare LF and a bare CR both count as line ends, so what follows becomes a header of its own
    // and not part of the X-One value.
    request.headers = QStringLiteral("X-One: a\nX-Two: b\rX-Three: c");
    ASSERT_TRUE(Send("/h"));
    const HttpRequest sent = server.Requests().last();
    EXPECT_EQ(sent.Header("X-One"), "a");
    EXPECT_EQ(sent.Header("X-Two"), "b");
    EXPECT_EQ(sent.Header("X-Three"), "c");
}

TEST_F(EngineTest, PostDataArrivesWhole) {
    server.Serve("/post", [](const HttpRequest& r) { return HttpReply::Text(r.method); });
    // Size 0 checks that an empty post still announces its length; 1024 and 1025 lie on both sides
    // of a KB boundary. Libcurl can add an Expect header to larger posts and hold the body back
    // for an answer, so its absence is checked for every size.
    for (const qsizetype size : {qsizetype(0), qsizetype(1024), qsizetype(1025), qsizetype(2500)}) {
        QByteArray data(size, '\0');
        testsupport::PatternBytes(0, data.data(), size);
        request.verb = QStringLiteral("POST");
        request.postData = data;
        ASSERT_TRUE(Send("/post")) << size;
        const HttpRequest received = server.Requests().last();
        EXPECT_EQ(source.Body(), "POST");
        EXPECT_EQ(received.body, data) << size;
        EXPECT_EQ(received.Header("Content-Length"), QByteArray::number(size));
        EXPECT_FALSE(received.HasHeader("Expect"));
    }
}

TEST_F(EngineTest, UnusableAddressOrVerbSendsNothing) {
    // Covers an empty address, text that is no URL, schemes other than HTTP and a URL without a
    // host.
    for (const QString& address :
         {QString(), QStringLiteral("not an address"), QStringLiteral("ftp://127.0.0.1/x"),
          QStringLiteral("file:///etc/passwd"), QStringLiteral("http:///nohost")}) {
        request.address = address;
        EXPECT_FALSE(source.SendRequest(request, 0)) << address.toStdString();
    }
    // Written out as it stands, this verb would end the request line early and start a header of
    // its own.
    request.verb = QStringLiteral("GET /x HTTP/1.1\r\nX:");
    EXPECT_FALSE(Send("/x"));
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(EngineTest, RedirectsAreFollowedAndTheLastHeadIsKept) {
    server.Serve("/old", HttpReply::Redirect("/middle", 301));
    // The first hop uses a relative target and this one an absolute address; both forms must work.
    server.Serve("/middle", HttpReply::Redirect(server.Url("/new").toUtf8(), 302));
    server.Serve("/new", HttpReply::Text("arrived"));
    ASSERT_TRUE(Send("/old"));
    EXPECT_EQ(source.Body(), "arrived");
    EXPECT_EQ(source.StatusCode(), 200);
    // Only the final answer has no Location, so the heads of the earlier hops must not pile up in
    // the stored one.
    EXPECT_FALSE(source.ResponseHeaders().contains(u"Location"));
    EXPECT_EQ(server.RequestCount(), 3);
}

TEST_F(EngineTest, EndlessRedirectsFail) {
    server.Serve("/loop", HttpReply::Redirect("/loop"));
    EXPECT_FALSE(Send("/loop"));
    // An upper bound and not an exact count: the test asks only that the loop ends after a limited
    // number of hops.
    EXPECT_LE(server.RequestCount(), 12);
}

TEST_F(EngineTest, StallInTheBodyLongerThanTheReadTimeoutFails) {
    server.Serve("/stall", HttpReply::Generated(5000).StallAt(10, HttpReply::kForever));
    request.readTimeout = 300;
    const auto start = Clock::now();
    EXPECT_FALSE(Send("/stall"));
    EXPECT_LT(MillisecondsSince(start), 2500);
    // The ten bytes that came before the stall are still counted after the failure.
    EXPECT_EQ(source.BodyBytes(), 10);
}

TEST_F(EngineTest, ReadTimeoutBoundsInactivityNotTheWholeTransfer) {
    // Six pieces 200 ms apart: the whole transfer outlasts the read time-out.
    HttpReply reply = HttpReply::Generated(6000).Chunked({1000});
    reply.generator = [](qint64 offset, char* out, qsizetype count) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        testsupport::PatternBytes(offset, out, count);
    };
    server.Serve("/slow", reply);
    // Six waits of 200 ms add up to 1200 ms, more than this limit, while no single gap comes near
    // it.
    request.readTimeout = 1000;
    ASSERT_TRUE(Send("/slow"));
    EXPECT_EQ(source.Body().size(), 6000);
}

TEST_F(EngineTest, WaitForTheHeadIsBoundByTheStepTimeout) {
    server.Serve("/late", HttpReply::Text("late").DelayHead(400));
    // The head takes 400 ms, four times this value, yet the request succeeds. The second half
    // swaps the roles: a short step time-out must end the wait despite a long read time-out.
    request.readTimeout = 100; // does not apply before the response starts
    request.stepTimeout = 3000;
    EXPECT_TRUE(Send("/late"));

    server.Serve("/never", HttpReply::Text("x").DelayHead(HttpReply::kForever));
    request.stepTimeout = 300;
    request.readTimeout = 20000;
    const auto start = Clock::now();
    EXPECT_FALSE(Send("/never"));
    EXPECT_LT(MillisecondsSince(start), 2500);
}

TEST_F(EngineTest, ConnectThatNeverCompletesFailsAfterTheStepTimeout) {
    testsupport::StalledConnectPort port;
    if (!port.IsStalled())
        GTEST_SKIP() << "this system completes connects beyond the listen backlog";
    // Sent through SendRequest with a full address, because the stalled port does not belong to
    // the test server.
    request.address = port.Url("/x");
    request.stepTimeout = 300;
    const auto start = Clock::now();
    EXPECT_FALSE(source.SendRequest(request, 0));
    EXPECT_LT(MillisecondsSince(start), 2500);
}

TEST_F(EngineTest, CancelAbortsARunningTransfer) {
    // The transfer sits idle after 5000 bytes when the cancel comes, so the flag must be noticed
    // without new data arriving.
    server.Serve("/pic", HttpReply::Generated(100000).StallAt(5000, HttpReply::kForever));
    std::atomic<bool> cancel{false};
    request.cancel = &cancel;
    request.readTimeout = 20000;
    request.outputFile = FilePath("pic.jpg");
    std::thread stopper([&] {
        server.WaitForRequests(1, 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    const auto start = Clock::now();
    EXPECT_FALSE(Send("/pic"));
    stopper.join();
    EXPECT_LT(MillisecondsSince(start), 5000);
    // The part already received must not stay on disk.
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(EngineTest, ManyThreadsRunRequestsAtOnce) {
    server.ServePrefix("/n/", [](const HttpRequest& r) { return HttpReply::Text(r.target); });
    constexpr int kThreads = 15;
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own request and source and uses the source for four requests in
            // a row. The server and the engine's process-wide state, such as the cookie jar, are
            // what the threads share.
            ST_URLREQUEST own(QString(), QString(), 5000);
            CURLSource2 fetch;
            for (int i = 0; i < 4; ++i) {
                const QByteArray path = "/n/" + QByteArray::number(t) + '/' + QByteArray::number(i);
                own.address = server.Url(QString::fromLatin1(path));
                // The server echoes the path, so an answer that reached the wrong thread or a
                // leftover body would not match.
                if (fetch.SendRequest(own, 3) && fetch.Body() == path)
                    ++good;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(good, kThreads * 4);
}
