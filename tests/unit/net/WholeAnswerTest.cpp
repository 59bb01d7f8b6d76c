// A picture answer is the whole file or a failure: partial answers the
// request never asked for leave nothing on disk.
#include "EngineFixture.h"

#include "TestSupport.h"

using testsupport::HttpReply;

// The cases go through one server, one request and one output folder in turn, so a file left
// behind by an early case would also fail the folder check of the later ones. In the range cases
// the 5000 bytes arrive in full; bytes 0-4999/9000 still says that the file goes on for another
// 4000.
TEST_F(EngineTest, PartOfAFileIsRefusedAndNothingIsWritten) {
    const QByteArray body = testsupport::PatternOf(5000);
    struct Case {
        const char* name;
        HttpReply reply;
    };
    const Case cases[] = {
        {"206 to a request without a range",
         HttpReply::Text(body, 206, "image/jpeg").WithHeader("Content-Range", "bytes 0-4999/9000")},
        {"200 with a Content-Range",
         HttpReply::Text(body, 200, "image/jpeg").WithHeader("Content-Range", "bytes 0-4999/9000")},
        {"two different Content-Length headers", HttpReply::Text(body, 200, "image/jpeg")
                                                     .WithHeader("Content-Length", "5000")
                                                     .WithHeader("Content-Length", "4000")},
        {"a Content-Length list of different numbers",
         HttpReply::Text(body, 200, "image/jpeg").WithHeader("Content-Length", "5000, 4000")},
        {"a body shorter than its Content-Length",
         HttpReply::Text(body, 200, "image/jpeg").CloseAt(3000)},
        // HTTP/2 writes header names in lower case.
        {"content-range in lower case",
         HttpReply::Text(body, 200, "image/jpeg").WithHeader("content-range", "bytes 0-4999/9000")},
        {"content-length in lower case, body shorter", HttpReply::Text(body, 200, "image/jpeg")
                                                           .WithHeader("content-length", "5000")
                                                           .CloseAt(3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is served anew for each case, so the reply just set is the one the next
        // Send gets.
        server.Serve("/pic.jpg", c.reply);
        request.outputFile = FilePath("pic.jpg");
        EXPECT_FALSE(Send("/pic.jpg"));
        EXPECT_EQ(source.Failure(), RequestFailure::Incomplete);
        // The whole folder is looked at, not just pic.jpg, so a leftover under another name fails
        // the test too. The names found are printed.
        EXPECT_TRUE(FolderEntries().isEmpty()) << FolderEntries().join(u' ').toStdString();
    }
}

// The counterpart of the refusals above: a length repeated with the same number does not
// contradict itself, and a 206 is whole when it covers the range that was asked for.
TEST_F(EngineTest, TheSameLengthTwiceAndAnAskedRangeAreWhole) {
    const QByteArray body = testsupport::PatternOf(5000);
    server.Serve("/twice.jpg", HttpReply::Text(body, 200, "image/jpeg")
                                   .WithHeader("Content-Length", "5000")
                                   .WithHeader("content-length", "5000"));
    request.outputFile = FilePath("twice.jpg");
    ASSERT_TRUE(Send("/twice.jpg"));
    EXPECT_EQ(testsupport::ReadAll(request.outputFile), body);

    server.Serve(
        "/part.jpg",
        HttpReply::Text(body, 206, "image/jpeg").WithHeader("Content-Range", "bytes 0-4999/9000"));
    request.outputFile = FilePath("part.jpg");
    // Set after the first Send, because the request object is reused and its headers stay. Bytes 0
    // to 4999 are 5000 bytes, which is what the Content-Range states.
    request.headers = QStringLiteral("Range: bytes=0-4999");
    EXPECT_TRUE(Send("/part.jpg"));
}

// A redirect that is not followed is no picture either.
TEST_F(EngineTest, RedirectAnswerNeverBecomesAFile) {
    // A second server with its own request count shows whether the redirect was followed; its
    // picture would make a good file if it were.
    testsupport::HttpTestServer elsewhere;
    elsewhere.Serve("/pic.jpg", HttpReply::Text("picture", 200, "image/jpeg"));
    server.Serve("/pic.jpg", HttpReply::Redirect(elsewhere.Url("/pic.jpg").toUtf8()));
    request.outputFile = FilePath("pic.jpg");
    request.headers = QStringLiteral("X-CSRFToken: t");
    EXPECT_FALSE(Send("/pic.jpg"));
    EXPECT_EQ(elsewhere.RequestCount(), 0);
    EXPECT_TRUE(FolderEntries().isEmpty());
}
