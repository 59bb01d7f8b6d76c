// A thread's requests share its connections when the server keeps them open,
// and nothing of one request leaks into the next one on the same connection.
#include "EngineFixture.h"

#include "TestSupport.h"

#include <thread>

using testsupport::HttpReply;

class ConnectionReuseTest : public EngineTest {
protected:
    ConnectionReuseTest() {
        server.Serve("/page", HttpReply::Text("page"));
        server.Serve("/chunked", HttpReply::Generated(70000).Chunked());
        server.Serve("/pic.jpg", HttpReply::Generated(200000));
        server.Serve("/missing.jpg", HttpReply::Text("<html>gone</html>", 404));
    }

    // A page, a chunked page and a picture file, one after the other.
    void FetchThreeKinds() {
        ASSERT_TRUE(Send("/page"));
        EXPECT_EQ(source.Body(), "page");
        ASSERT_TRUE(Send("/chunked"));
        EXPECT_EQ(source.Body(), testsupport::PatternOf(70000));
        request.outputFile = FilePath("pic.jpg");
        ASSERT_TRUE(Send("/pic.jpg"));
        EXPECT_EQ(testsupport::ReadAll(request.outputFile), testsupport::PatternOf(200000));
    }
};

TEST_F(ConnectionReuseTest, OneConnectionServesTheThreadsRequests) {
    server.SetKeepAlive(100);
    FetchThreeKinds();
    EXPECT_EQ(server.RequestCount(), 3);
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(ConnectionReuseTest, ServerThatDropsIdleConnectionsCostsNothing) {
    server.SetKeepAlive(1); // offers the connection, then closes it anyway
    FetchThreeKinds();
    EXPECT_EQ(server.ConnectionCount(), 3);
}

TEST_F(ConnectionReuseTest, RefusedOrStoppedTransferLeavesTheNextOneWhole) {
    server.SetKeepAlive(100);
    request.outputFile = FilePath("missing.jpg");
    EXPECT_FALSE(Send("/missing.jpg")); // error page refused before its body
    request.outputFile = FilePath("big.jpg");
    request.maxSizeKB = 100;
    EXPECT_FALSE(Send("/pic.jpg")); // body refused half-way: its rest is still unread
    request.maxSizeKB = 0;
    request.outputFile.clear();
    ASSERT_TRUE(Send("/page"));
    EXPECT_EQ(source.Body(), "page");
    EXPECT_EQ(source.StatusCode(), 200);
    EXPECT_EQ(FolderEntries(), QStringList());
}

TEST_F(ConnectionReuseTest, ThreadsKeepTheirOwnConnections) {
    server.SetKeepAlive(100);
    auto fetchTwice = [this](bool& ok) {
        ST_URLREQUEST own(server.Url("/page"), QString(), 3000);
        CURLSource2 fetch;
        ok = fetch.SendRequest(own, 0) && fetch.Body() == "page" && fetch.SendRequest(own, 0) &&
             fetch.Body() == "page";
    };
    bool firstOk = false;
    bool secondOk = false;
    std::thread first(fetchTwice, std::ref(firstOk));
    std::thread second(fetchTwice, std::ref(secondOk));
    first.join();
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    EXPECT_EQ(server.RequestCount(), 4);
    EXPECT_EQ(server.ConnectionCount(), 2);
}

// The thread's connection is reused: the method, body, extra headers and cookies
// of one request must not reach the next.
TEST_F(ConnectionReuseTest, NothingOfOneRequestCarriesOverToTheNext) {
    server.Serve("/login", HttpReply::Text("ok").WithHeader("Set-Cookie", "sid=secret; Path=/"));
    request.postData = QByteArray("user=kestrel");
    request.headers = QStringLiteral("X-Extra: 1\r\nReferer: http://a.example/");
    ASSERT_TRUE(Send("/login"));
    ASSERT_EQ(CCookieJar::Instance().Value(QStringLiteral("127.0.0.1"), QStringLiteral("sid")),
              QStringLiteral("secret"));

    CCookieJar::Instance().Clear(); // logged out meanwhile
    request.ResetRequest();
    ASSERT_TRUE(Send("/page"));

    const testsupport::HttpRequest second = server.Requests().last();
    EXPECT_EQ(second.method, "GET");
    EXPECT_TRUE(second.body.isEmpty());
    EXPECT_FALSE(second.HasHeader("X-Extra"));
    EXPECT_FALSE(second.HasHeader("Referer"));
    EXPECT_FALSE(second.HasHeader("Cookie"));
}
