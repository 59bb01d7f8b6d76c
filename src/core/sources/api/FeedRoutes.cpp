#include "sources/api/FeedRoutes.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiQueryForms.h"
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
        profile && profile->firstPosts) {
        page = std::move(profile->firstPosts);
        page->ownerId = profile->userId;
        page->isPrivate = profile->isPrivate;
    }
    return page;
}

} // namespace

const QList<ST_FEEDROUTE>& FeedRoutes() {
    static const QList<ST_FEEDROUTE> routes{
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
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "游客查询")),
            .applies =
                [](const ST_INSTAGRAMAPIALBUM& album) {
                    return !album.loggedIn && !album.loggedOutDocId.isEmpty();
                },
            .needsId = true,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return ST_APIREQUEST{CApiAddresses::QueryAddress(in.album.apiBase),
                                         AccountReferer(in.album),
                                         CApiQueryForms::LoggedOutQueryForm(in.album.loggedOutDocId,
                                                                            in.userId, in.cursor),
                                         {}};
                },
            .read = &ParseLoggedOutQueryPage,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "网页查询")),
            .applies = &AppliesLoggedIn,
            .needsTokens = true,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return ST_APIREQUEST{
                        CApiAddresses::WebQueryAddress(in.album.apiBase), AccountReferer(in.album),
                        CApiQueryForms::LoggedInQueryForm(
                            in.album.loggedInDocId, in.album.accountName, in.cursor, &in.tokens),
                        in.tokens.lsd};
                },
            .read = &ParseLoggedInQueryPage,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "登录查询")),
            .applies = &AppliesLoggedIn,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return ST_APIREQUEST{CApiAddresses::QueryAddress(in.album.apiBase),
                                         AccountReferer(in.album),
                                         CApiQueryForms::LoggedInQueryForm(in.album.loggedInDocId,
                                                                           in.album.accountName,
                                                                           in.cursor),
                                         {}};
                },
            .read = &ParseLoggedInQueryPage,
        },
        UsernameFeed(&AppliesLoggedIn),
    };
    return routes;
}
