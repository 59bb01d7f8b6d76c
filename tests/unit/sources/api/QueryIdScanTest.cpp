// Query ids read from the site's scripts as text: the Relay modules in their
// several spellings, an embedded "queryID", only the hosts allowed, and a
// bounded number of scripts.
#include "sources/api/QueryIdScan.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kWanted{kSignedInPostsOperation, kSignedOutPostsOperation, kPostOperation};

} // namespace

TEST(QueryIdScan, ReadsTheRelayModulesInTheirSpellings) {
    struct Case {
        const char* what;
        QByteArray script;
        QString operation;
        const char* id;
    };
    const Case cases[] = {
        {"plain",
         "__d(\"PolarisProfilePostsTabContentQuery_connection_instagramRelayOperation\",[],"
         "(function(t,n,r,o,a,i){a.exports=\"111\"}),null);",
         kSignedInPostsOperation, "111"},
        {"use strict, other names",
         "__d(\"PolarisPostRootQuery_instagramRelayOperation\",[],(function(e,t,n,r,o,a,l){"
         "\"use strict\";o.exports=\"222\"}),null);",
         kPostOperation, "222"},
        {"minified spaces",
         "__d( \"PolarisLoggedOutDesktopWWWProfilePostsTabContentQuery_connection_"
         "instagramRelayOperation\" , [] , function (a,b,c,d,e,f) { e.exports = \"333\" } ,null)",
         kSignedOutPostsOperation, "333"},
    };
    for (const Case& c : cases) {
        const QHash<QString, QString> ids = FindQueryIds(c.script, kWanted);
        EXPECT_EQ(ids.value(c.operation), QLatin1String(c.id)) << c.what;
        EXPECT_EQ(ids.size(), 1) << c.what;
    }
}

TEST(QueryIdScan, IgnoresOperationsNotAskedAndIdsThatAreNoIds) {
    const QByteArray script =
        "__d(\"PolarisProfilePostsTabContentQuery_instagramRelayOperation\",[],(function(a,b,c,d,"
        "e,f){e.exports=\"1\"}),null);"
        "__d(\"PolarisPostRootQuery_instagramRelayOperation\",[],(function(a,b,c,d,e,f){"
        "e.exports=\"12345678901234567890123456789\"}),null);"
        "__d(\"PolarisPostRootQuery_instagramRelayOperation\",[],(function(a,b,c,d,e,f){"
        "e.exports=window.id}),null);";
    EXPECT_TRUE(FindQueryIds(script, kWanted).isEmpty());
}

TEST(QueryIdScan, TakesAnEmbeddedQueryIdOfTheOperationNamedBeforeIt) {
    const QByteArray page =
        "[\"adp_PolarisPostRootQueryRelayPreloader_1\",{\"__bbox\":{\"request\":{"
        "\"queryID\":\"444\",\"variables\":{\"shortcode\":\"A\"}}}}]"
        "[\"adp_PolarisProfilePostsTabContentQueryRelayPreloader_2\",{\"__bbox\":{\"request\":{"
        "\"queryID\":\"555\"}}}]";
    const QHash<QString, QString> ids = FindQueryIds(page, kWanted);
    EXPECT_EQ(ids.value(kPostOperation), u"444"_s);
    // "…TabContentQuery" is not the "…TabContentQuery_connection" that pages.
    EXPECT_FALSE(ids.contains(kSignedInPostsOperation));
}

TEST(QueryIdScan, NamesOnlyScriptsOfTheAllowedHostsOnceAndAtMostAFew) {
    const QByteArray page =
        "<script src=\"https://static.cdninstagram.com/rsrc.php/v4/a.js?x=1&amp;y=2\"></script>"
        "<script src=\"/static/b.js\" async></script>"
        "<script src=\"https://evil.example/c.js\"></script>"
        "<script src=\"javascript:alert(1)\"></script>"
        "<script src=\"https://static.cdninstagram.com:8443/d.js\"></script>"
        "<link rel=\"preload\" href=\"https://static.cdninstagram.com/e.js\" as=\"script\">"
        "<script src=\"/static/b.js\"></script>";
    const QStringList hosts{u"static.cdninstagram.com"_s, u"127.0.0.1:8080"_s};
    const QString pageAddress = u"http://127.0.0.1:8080/someone/"_s;
    EXPECT_EQ(ScriptAddresses(page, pageAddress, hosts, 10),
              (QStringList{u"https://static.cdninstagram.com/rsrc.php/v4/a.js?x=1&y=2"_s,
                           u"http://127.0.0.1:8080/static/b.js"_s,
                           u"https://static.cdninstagram.com/e.js"_s}));
    EXPECT_EQ(ScriptAddresses(page, pageAddress, hosts, 1).size(), 1);
}

TEST(QueryIdScan, ReadsScriptsUntilEveryIdIsFound) {
    QByteArray page;
    for (int i = 0; i < 12; ++i)
        page += "<script src=\"/s" + QByteArray::number(i) + ".js\"></script>";
    QStringList asked;
    const auto fetch = [&](const QString& address, const QString&) -> std::optional<QByteArray> {
        asked.append(address);
        if (address.endsWith(u"/s1.js"_s))
            return "__d(\"PolarisPostRootQuery_instagramRelayOperation\",[],(function(a,b,c,d,e,"
                   "f){e.exports=\"9\"}),null);";
        return std::nullopt;
    };
    const QHash<QString, QString> one =
        ScanQueryIds(page, u"http://h/"_s, {u"h"_s}, {kPostOperation}, fetch);
    EXPECT_EQ(one.value(kPostOperation), u"9"_s);
    EXPECT_EQ(asked.size(), 2);

    asked.clear();
    EXPECT_EQ(ScanQueryIds(page, u"http://h/"_s, {u"h"_s}, kWanted, fetch).size(), 1);
    EXPECT_EQ(asked.size(), kMostScriptsRead);
}
