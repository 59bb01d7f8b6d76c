#include "sources/api/FeedRoutes.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiQueryForms.h"
#include "sources/api/QueryIdScan.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>

namespace {

// The username feed names the account without its id and answers in the REST
// feed's shape; it is asked logged out first and logged in last.
ST_FEEDROUTE UsernameFeed(RouteApplies applies) {
    return {
        .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "用户名动态")),
        .applies = std::move(applies),
        .request =
            [](const ST_ROUTEINPUT& in) {
                return AccountGet(in.album, CApiAddresses::UsernameFeedAddress(
                                                in.album.apiBase, in.album.accountName, in.cursor));
            },
        .read = &ParseApiFeedPage,
    };
}

// The first posts that come with the profile answer.
std::optional<ST_APIFEEDPAGE> ProfilePosts(const QByteArray& body, bool videos) {
    std::optional<ST_APIFEEDPAGE> page;
    if (std::optional<ST_APIPROFILE> profile = ParseApiProfile(body, videos);
        profile && !profile->userId.isEmpty() && profile->firstPosts) {
        page = std::move(profile->firstPosts);
        page->ownerId = profile->userId;
        page->isPrivate = profile->isPrivate;
    }
    return page;
}

// The first posts the account page carries to visitors (the page is the
// account's own: its address names it).
std::optional<ST_APIFEEDPAGE> AccountPagePosts(const QByteArray& body, bool videos) {
    std::optional<ST_APIPROFILE> profile = ParseAccountPage(body, QString(), videos);
    return profile ? std::move(profile->firstPosts) : std::nullopt;
}

// The signed-in posts query of November 2026 at one of its two addresses.
ST_FEEDROUTE SignedInQuery(const char* name, QString (*address)(const QString& apiBase)) {
    return {
        .name = RouteText(name),
        .applies = &AppliesLoggedIn,
        .needsTokens = true,
        .operation = kSignedInPostsOperation,
        .request =
            [address](const ST_ROUTEINPUT& in) {
                const QString docId = CurrentQueryId(in.queryIds, kSignedInPostsOperation);
                return QueryPost(address(in.album.apiBase), AccountReferer(in.album),
                                 CApiQueryForms::SignedInPostsForm(docId, in.album.accountName,
                                                                   in.cursor, in.tokens),
                                 kSignedInPostsOperation, docId, in.tokens);
            },
        .read = &ParseLoggedInQueryPage,
    };
}

} // namespace

// The routes of November 2026 first; the older ones after them, asked only
// when the newer ones refuse, so that an account still lists if the service
// turns back.
const QList<ST_FEEDROUTE>& FeedRoutes() {
    static const QList<ST_FEEDROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "账号页面帖子")),
            .applies = &AppliesLoggedOut,
            .firstPageOnly = true,
            .handsCursorOn = true,
            .request = [](const ST_ROUTEINPUT& in) { return AccountPageLoad(in.album); },
            .read = &AccountPagePosts,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "游客查询")),
            .applies = &AppliesLoggedOut,
            .needsId = true,
            .needsLsd = true,
            .operation = kSignedOutPostsOperation,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    const QString docId = CurrentQueryId(in.queryIds, kSignedOutPostsOperation);
                    return QueryPost(
                        CApiAddresses::WebQueryAddress(in.album.apiBase), AccountReferer(in.album),
                        CApiQueryForms::VisitorPostsForm(docId, in.userId, in.cursor, in.tokens),
                        kSignedOutPostsOperation, docId, in.tokens);
                },
            .read = &ParseVisitorQueryPage,
        },
        SignedInQuery(QT_TRANSLATE_NOOP("ListingRoutes", "网页查询"),
                      &CApiAddresses::WebQueryAddress),
        SignedInQuery(QT_TRANSLATE_NOOP("ListingRoutes", "登录查询"), &CApiAddresses::QueryAddress),
        UsernameFeed(&AppliesLoggedOut),
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "资料页帖子")),
            .applies = &AppliesLoggedOut,
            .firstPageOnly = true,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return AccountGet(in.album, CApiAddresses::ProfileAddress(
                                                    in.album.apiBase, in.album.accountName));
                },
            .read = &ProfilePosts,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "REST 接口")),
            .applies = &AppliesAlways,
            .needsId = true,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return AccountGet(in.album, CApiAddresses::FeedAddress(in.album.apiBase,
                                                                           in.userId, in.cursor));
                },
            .read = &ParseApiFeedPage,
        },
        UsernameFeed(&AppliesLoggedIn),
    };
    return routes;
}
