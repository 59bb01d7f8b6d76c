// The site's pages as a browser gets them: tokens of the home page and the
// account page, the account's id (never the page's fbid), and the embedded
// first page of posts.
#include "sources/api/SitePages.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// The account page's data block, as the site writes it in November 2026.
QByteArray AccountPage(const QByteArray& user, const QByteArray& extra = {}) {
    return "<html><head><script type=\"application/json\" data-content-len=\"9\" data-sjs>"
           "{\"require\":[[\"ScheduledServerJS\",\"handle\",null,[{\"__bbox\":{\"require\":[["
           "\"RelayPrefetchedStreamCache\",\"next\",[],[\"adp_PolarisProfilePageContentQuery\","
           "{\"__bbox\":{\"complete\":true,\"result\":{\"data\":{\"user\":{\"id\":"
           "\"17841400000000001\"},\"xig_user_by_username\":" +
           user + "}" + extra +
           "}}}]]]}}]]]}</script>"
           "<script type=\"application/json\" data-sjs>{\"page_logging\":{\"name\":"
           "\"profilePage\",\"params\":{\"page_id\":\"profilePage_42\",\"profile_id\":\"42\"}}}"
           "</script></head></html>";
}

} // namespace

TEST(SiteTokens, ReadsTheModulesOfANavigatedPageAndTheOlderBlockForWhatTheyLack) {
    const QByteArray page = "<script>requireLazy([\"LSD\",[],{\"token\":\"AVq1lsd\"},323],"
                            "[\"DTSGInitialData\",[],{\"token\":\"NAc:dtsg:1\"},258]);"
                            "{\"IG_USER_EIMU\":\"178414\"}</script>";
    const ST_SITETOKENS tokens = ReadSiteTokens(page);
    EXPECT_EQ(tokens.lsd, u"AVq1lsd"_s);
    EXPECT_EQ(tokens.fbDtsg, u"NAc:dtsg:1"_s);
    EXPECT_EQ(tokens.av, u"178414"_s);

    const ST_SITETOKENS eqmc = ReadSiteTokens(
        "<script type=\"application/json\" id=\"__eqmc\">{\"l\":\"L1\",\"f\":\"F1\"}</script>"
        "[\"LSD\",[],{\"token\":\"L2\"}");
    EXPECT_EQ(eqmc.lsd, u"L2"_s);
    EXPECT_EQ(eqmc.fbDtsg, u"F1"_s);

    // A token that could change a header or a form is no token.
    EXPECT_TRUE(ReadSiteTokens("[\"LSD\",[],{\"token\":\"a;b\"}").lsd.isEmpty());
    // The empty shell of a script-style load has none.
    const ST_SITETOKENS shell = ReadSiteTokens("<html><body></body></html>");
    EXPECT_FALSE(shell.HasLsd());
    EXPECT_TRUE(shell.av.isEmpty());
}

TEST(AccountPage, TakesTheProfileIdAndNeverTheFbid) {
    const ST_ACCOUNTPAGE page =
        ReadAccountPage(AccountPage("{\"pk\":\"42\",\"username\":\"someone\",\"is_private\":true,"
                                    "\"id\":\"17841400000000002\"}"),
                        u"someone"_s);
    EXPECT_EQ(page.kind, AccountPageKind::Account);
    EXPECT_EQ(page.userId, u"42"_s);
    EXPECT_TRUE(page.isPrivate);
    EXPECT_FALSE(page.firstPosts);
}

TEST(AccountPage, TakesThePkWithoutPageLoggingAndOnlyForTheAccountAsked) {
    const QByteArray block =
        "<script type=\"application/json\" data-sjs>{\"x\":{\"xig_user_by_username\":"
        "{\"pk\":\"77\",\"username\":\"Someone\",\"id\":\"17841400000000003\"}}}</script>";
    EXPECT_EQ(ReadAccountPage(block, u"someone"_s).userId, u"77"_s);
    const ST_ACCOUNTPAGE other = ReadAccountPage(block, u"another"_s);
    EXPECT_EQ(other.kind, AccountPageKind::Unreadable);
    EXPECT_TRUE(other.userId.isEmpty());
}

TEST(AccountPage, CarriesTheFirstPageOfPostsToVisitors) {
    const ST_ACCOUNTPAGE page = ReadAccountPage(
        AccountPage("{\"pk\":\"42\",\"username\":\"someone\",\"is_private\":false}",
                    ",\"polaris_ordered_timeline_connection\":{\"edges\":[{\"node\":{\"code\":"
                    "\"A1\"}}],\"page_info\":{\"has_next_page\":true,\"end_cursor\":\"c1\"}}"),
        u"someone"_s);
    ASSERT_TRUE(page.firstPosts);
    EXPECT_EQ(page.firstPosts->value(u"edges"_s).toArray().size(), 1);
}

TEST(AccountPage, TellsTheErrorPageFromAShell) {
    EXPECT_EQ(ReadAccountPage("<script>{\"pageID\":\"httpErrorPage\"}</script>", u"someone"_s).kind,
              AccountPageKind::NotAvailable);
    EXPECT_EQ(
        ReadAccountPage("<html><body><div id=\"root\"></div></body></html>", u"someone"_s).kind,
        AccountPageKind::Unreadable);
}

TEST(PostPage, FindsTheEmbeddedMediaInEitherShapeAndNothingInAShell) {
    const QByteArray open = "<script type=\"application/json\" data-sjs>{\"require\":[[\"Relay"
                            "PrefetchedStreamCache\",\"next\",[],[\"adp_PolarisPostRootQuery\","
                            "{\"__bbox\":{\"result\":{\"data\":";
    const QByteArray close = "}}}]]]}</script>";
    const struct {
        const char* name;
        QByteArray page;
        QString code; // empty: no media
    } cases[] = {
        {"polaris media", open + "{\"xig_polaris_media\":{\"code\":\"C1\",\"pk\":\"7\"}}" + close,
         u"C1"_s},
        {"web info items",
         open + "{\"xdt_api__v1__media__shortcode__web_info\":{\"items\":[{\"code\":\"C2\"}]}}" +
             close,
         u"C2"_s},
        {"empty items",
         open + "{\"xdt_api__v1__media__shortcode__web_info\":{\"items\":[]}}" + close,
         {}},
        {"media outside a data block",
         "<script>{\"xig_polaris_media\":{\"code\":\"C3\"}}</script>",
         {}},
        {"null media", open + "{\"xig_polaris_media\":null}" + close, {}},
    };
    for (const auto& c : cases) {
        const std::optional<QJsonObject> media = ReadPostPageMedia(c.page);
        EXPECT_EQ(media.has_value(), !c.code.isEmpty()) << c.name;
        if (media) {
            EXPECT_EQ(media->value(u"code"_s).toString(), c.code) << c.name;
        }
    }
}
