#include "ConfigFixture.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

using namespace Qt::StringLiterals;
using testsupport::HttpReply;
using testsupport::HttpRequest;

namespace {

QList<std::pair<QString, QString>> QueryOf(const HttpRequest& request) {
    return QUrlQuery(QString::fromLatin1(request.query)).queryItems(QUrl::FullyDecoded);
}

// A fresh RandomText: a fraction with sixteen digits and a line feed.
void ExpectRandomToken(const QString& token) {
    static const QRegularExpression shape(u"^[01]\\.\\d{16}\\n$"_s);
    EXPECT_TRUE(shape.match(token).hasMatch()) << token.toStdString();
}

} // namespace

class FetchConfigTest : public ConfigServiceTest,
                        public ::testing::WithParamInterface<bool /*gzip*/> {};

TEST_P(FetchConfigTest, FirstServerDeliversItemsAndNames) {
    const bool gzip = GetParam();
    ServeFirst("/config.htm", {u"/answer_@NAME@.htm"_s}, gzip);
    ServeSecond("/answer_kestrel_17.php", SevenItems(), gzip);

    ServerInfo info = ServerInfoFor({server.Url("/config.htm")});
    QStringList names{u"stale"_s};
    info.FetchConfig(names);

    EXPECT_EQ(info.Items(), SevenItems());
    EXPECT_EQ(info.GetItem(1), u"http://example.org/update?a=1&b=2"_s);
    EXPECT_EQ(info.GetItem(7), QString());
    EXPECT_EQ(info.GetItem(-1), QString());
    EXPECT_EQ(names, DefaultSourceNames());
    EXPECT_EQ(info.SourceNames(), DefaultSourceNames());
    EXPECT_EQ(info.ServerNumber(), 1);
    EXPECT_EQ(info.EntryNumber(), 1);

    const QList<HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.Header("Accept-Encoding"), "gzip, deflate");
        EXPECT_EQ(request.Header("Referer"), ".");
    }
    EXPECT_EQ(requests[0].path, "/config.htm");
    const auto first = QueryOf(requests[0]);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0], std::make_pair(u"f"_s, u"T"_s));
    EXPECT_EQ(first[1].first, u"t"_s);
    ExpectRandomToken(first[1].second);

    // The request name took the placeholder's place, and ".htm?" became ".php?".
    EXPECT_EQ(requests[1].path, "/answer_kestrel_17.php");
    const auto further = QueryOf(requests[1]);
    ASSERT_EQ(further.size(), 3);
    EXPECT_EQ(further[0], std::make_pair(u"f"_s, u"T"_s));
    EXPECT_EQ(further[1].first, u"t"_s);
    ExpectRandomToken(further[1].second);
    EXPECT_EQ(further[2], std::make_pair(u"s"_s, u"17"_s));
}

INSTANTIATE_TEST_SUITE_P(PlainAndGzip, FetchConfigTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gzip" : "Plain"; });

TEST_F(ConfigServiceTest, ServerAddressWithQueryGetsTheKeysAfterAnAmpersand) {
    ServeFirst("/cfg", {u"/second.htm?lang=zh"_s});
    ServeSecond("/second.php", SevenItems());

    ServerInfo info = ServerInfoFor({server.Url("/cfg?v=3")});
    QStringList names;
    info.FetchConfig(names);

    ASSERT_EQ(info.Items().size(), 7);
    const QList<HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].query.startsWith("v=3&f=T&t=")) << requests[0].query.constData();
    EXPECT_TRUE(requests[1].query.startsWith("lang=zh&f=T&t=")) << requests[1].query.constData();
    EXPECT_TRUE(requests[1].query.endsWith("&s=17"));
}

struct ItemCountCase {
    int count;
    bool accepted;
};

void PrintTo(const ItemCountCase& c, std::ostream* out) {
    *out << c.count << " items";
}

class ItemCount : public ConfigServiceTest, public ::testing::WithParamInterface<ItemCountCase> {};

TEST_P(ItemCount, OnlySevenItemsMakeAConfiguration) {
    QStringList items;
    for (int i = 0; i < GetParam().count; ++i)
        items.append(QString::number(i));
    ServeFirst("/config.htm", {u"/a.htm"_s});
    ServeSecond("/a.php", items);

    ServerInfo info = ServerInfoFor({server.Url("/config.htm")});
    QStringList names{u"stale"_s};
    info.FetchConfig(names);

    EXPECT_EQ(info.Items(), GetParam().accepted ? items : QStringList());
    EXPECT_EQ(names, GetParam().accepted ? DefaultSourceNames() : QStringList());
    EXPECT_EQ(info.GetItem(0), GetParam().accepted ? u"0"_s : QString());
}

INSTANTIATE_TEST_SUITE_P(Counts, ItemCount,
                         ::testing::Values(ItemCountCase{6, false}, ItemCountCase{7, true},
                                           ItemCountCase{8, false}),
                         [](const auto& info) {
                             return "Items" + std::to_string(info.param.count);
                         });

TEST_F(ConfigServiceTest, FailingServerIsSkippedForTheNextOne) {
    ServeFirst("/config.htm", {u"/a.htm"_s});
    ServeSecond("/a.php", SevenItems());

    ServerInfo info = ServerInfoFor({ClosedServerUrl("/config.htm"), server.Url("/config.htm")});
    QStringList names;
    info.FetchConfig(names);

    EXPECT_EQ(info.Items(), SevenItems());
    EXPECT_EQ(info.ServerNumber(), 2);
    EXPECT_EQ(info.EntryNumber(), 1);
}

TEST_F(ConfigServiceTest, AnswerWithoutBlockOrConfigurationMovesOn) {
    // Server 1 answers a page without the block; server 2's first further
    // address answers 404, its second one carries the configuration.
    server.Serve("/plain.htm", HttpReply::Text("<html>maintenance</html>"));
    ServeFirst("/config.htm", {u"/missing.htm"_s, u"/good.htm"_s});
    ServeSecond("/good.php", SevenItems());

    ServerInfo info = ServerInfoFor({server.Url("/plain.htm"), server.Url("/config.htm")});
    QStringList names;
    info.FetchConfig(names);

    EXPECT_EQ(info.Items(), SevenItems());
    EXPECT_EQ(info.ServerNumber(), 2);
    EXPECT_EQ(info.EntryNumber(), 2);
    EXPECT_EQ(server.RequestsTo("/missing.php").size(), 1);
}

TEST_F(ConfigServiceTest, NoServerYieldingAConfigurationLeavesEverythingEmpty) {
    ServeFirst("/config.htm", {u"/bad.htm"_s});
    ServeSecond("/bad.php", {u"only"_s, u"three"_s, u"items"_s});

    ServerInfo info = ServerInfoFor({server.Url("/config.htm"), ClosedServerUrl("/c.htm")});
    QStringList names{u"stale"_s};
    info.FetchConfig(names);

    EXPECT_TRUE(info.Items().isEmpty());
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(info.ServerNumber(), 2);
    EXPECT_EQ(info.EntryNumber(), 1); // the last further address tried, from server 1
}

TEST_F(ConfigServiceTest, NoServerMeansNoRequestAtAll) {
    for (ServerInfo info : {ServerInfo(), ServerInfoFor({})}) {
        QStringList names{u"stale"_s};
        info.FetchConfig(names);
        EXPECT_TRUE(info.ServerList().isEmpty());
        EXPECT_TRUE(info.Items().isEmpty());
        EXPECT_TRUE(names.isEmpty());
        EXPECT_EQ(info.GetItem(0), QString());
        EXPECT_EQ(info.ServerNumber(), 0);
        EXPECT_EQ(info.EntryNumber(), 0);
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(ConfigServiceTest, AbortedExchangeSendsNothing) {
    ServeFirst("/config.htm", {u"/a.htm"_s});
    ServeSecond("/a.php", SevenItems());
    const std::atomic<bool> abort{true};

    ServerInfo info = ServerInfoFor({server.Url("/config.htm")});
    QStringList names;
    info.FetchConfig(names, &abort);

    EXPECT_TRUE(info.Items().isEmpty());
    EXPECT_EQ(server.RequestCount(), 0);
}
