// One of the site's scripts read for its query ids: what a missing, huge or
// endless script costs is bounded, and only the text comes back.
#include "sources/api/ScriptFetch.h"

#include "HttpTestServer.h"

#include <gtest/gtest.h>

using testsupport::HttpReply;
using namespace Qt::StringLiterals;

namespace {

class ScriptFetchTest : public ::testing::Test {
protected:
    ScriptFetch Fetch() const {
        return MakeScriptFetch(nullptr, {64 * 1024, std::chrono::milliseconds(300)});
    }
    testsupport::HttpTestServer server;
};

} // namespace

TEST_F(ScriptFetchTest, ReadsAScriptAsAScriptRequest) {
    server.Serve("/s.js", HttpReply::Text("a.exports=\"1\"", 200, "text/javascript").Gzipped());
    EXPECT_EQ(Fetch()(server.Url("/s.js"), server.Url("/someone/")),
              std::optional<QByteArray>("a.exports=\"1\""));
    const testsupport::HttpRequest sent = server.Requests().last();
    EXPECT_EQ(sent.Header("Sec-Fetch-Dest"), "script");
    EXPECT_EQ(sent.Header("Sec-Fetch-Site"), "same-origin");
    EXPECT_FALSE(sent.HasHeader("X-IG-App-ID"));
}

TEST_F(ScriptFetchTest, GivesNothingForAMissingAHugeOrAnEndlessScript) {
    server.Serve("/missing.js", HttpReply::Text("not here", 404));
    server.Serve("/huge.js", HttpReply::Generated(8 * 1024 * 1024));
    server.Serve("/endless.js", HttpReply::Generated(1024 * 1024).StallAt(10, HttpReply::kForever));
    server.Serve("/silent.js", HttpReply::Text("x").DelayHead(HttpReply::kForever));
    const ScriptFetch fetch = Fetch();
    for (const char* path : {"/missing.js", "/huge.js", "/endless.js", "/silent.js"})
        EXPECT_FALSE(fetch(server.Url(path), server.Url("/someone/"))) << path;
}

TEST_F(ScriptFetchTest, AStopEndsTheReadAtOnce) {
    const std::atomic<bool> stop{true};
    server.Serve("/s.js", HttpReply::Text("x"));
    EXPECT_FALSE(MakeScriptFetch(&stop)(server.Url("/s.js"), server.Url("/")));
    EXPECT_EQ(server.RequestCount(), 0);
}
