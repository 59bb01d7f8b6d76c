#include "sources/api/KindRoutes.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiQueryForms.h"
#include "sources/api/AppBearerToken.h"
#include "sources/api/QueryIdScan.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

QString Base(const ST_INSTAGRAMAPIALBUM& album) {
    return CApiAddresses::NormalizedBase(album.apiBase);
}

// A query of the site's own pages, posted as from the account's page, with
// the run's id of the operation (its friendly name).
ST_APIREQUEST SiteQuery(const ST_KINDINPUT& in, const QString& friendlyName,
                        const QJsonObject& variables) {
    const QString docId = CurrentQueryId(in.queryIds, friendlyName);
    return QueryPost(CApiAddresses::WebQueryAddress(in.album.apiBase), AccountReferer(in.album),
                     CApiQueryForms::SiteQueryForm(docId, friendlyName, variables, in.tokens),
                     friendlyName, docId, in.tokens);
}

// The feed rows build from ST_ROUTEINPUT; the kinds' query builders take ST_KINDINPUT.
ST_KINDINPUT KindInput(const ST_ROUTEINPUT& in) {
    return {in.album, in.userId, {}, in.tokens, in.queryIds};
}

std::optional<QList<ST_STORYREEL>> ReadReels(const QByteArray& body,
                                             const ST_INSTAGRAMAPIALBUM& album) {
    return ParseReelsMedia(body, album.videos);
}

std::optional<QList<ST_HIGHLIGHTENTRY>> ReadTray(const QByteArray& body,
                                                 const ST_INSTAGRAMAPIALBUM&) {
    return ParseHighlightsTray(body);
}

std::optional<QString> ReadAvatar(const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
    QString address = FindAvatarAddress(body, album.accountName);
    return address.isEmpty() ? std::nullopt : std::optional(std::move(address));
}

// The web's reels_media with the session's cookies.
ST_REELROUTE WebReelsMedia() {
    return {
        .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "快拍接口")),
        .applies = &AppliesLoggedIn,
        .request =
            [](const ST_KINDINPUT& in) {
                return AccountGet(in.album,
                                  CApiAddresses::ReelsMediaAddress(in.album.apiBase, in.reelIds));
            },
        .read = &ReadReels,
    };
}

// Where the web refuses, the app interface with the session as its token.
ST_REELROUTE AppReelsMedia() {
    return {
        .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "应用接口")),
        .applies =
            [](const ST_INSTAGRAMAPIALBUM& album) {
                return album.loggedIn && !album.appBase.isEmpty() &&
                       AppBearerToken(album.dsUserId, album.sessionId).has_value();
            },
        .request =
            [](const ST_KINDINPUT& in) {
                ST_APIREQUEST request{
                    CApiAddresses::ReelsMediaAddress(in.album.appBase, in.reelIds),
                    {},
                    std::nullopt,
                    {}};
                request.appAuthorization =
                    AppBearerToken(in.album.dsUserId, in.album.sessionId).value_or("");
                return request;
            },
        .read = &ReadReels,
    };
}

} // namespace

bool KindNeedsLogin(AlbumKind kind) {
    return kind == AlbumKind::Stories || kind == AlbumKind::Highlight ||
           kind == AlbumKind::Highlights || kind == AlbumKind::ReelsTab ||
           kind == AlbumKind::Tagged;
}

const QList<ST_FEEDROUTE>& ReelsTabRoutes() {
    static const QList<ST_FEEDROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "Reels 接口")),
            .applies = &AppliesLoggedIn,
            .needsId = true,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    QByteArray form = "target_user_id=" + in.userId.toLatin1() +
                                      "&page_size=" + QByteArray::number(kApiPageSize) +
                                      "&include_feed_video=true";
                    if (!in.cursor.isEmpty())
                        form += "&max_id=" + QUrl::toPercentEncoding(in.cursor);
                    return ST_APIREQUEST{Base(in.album) + u"/api/v1/clips/user/"_s,
                                         AccountReferer(in.album),
                                         form,
                                         {}};
                },
            .read = &ParseReelsTabPage,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "Reels 查询")),
            .applies = &AppliesLoggedIn,
            .needsId = true,
            .needsTokens = true,
            .operation = kReelsTabOperation,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    QJsonObject variables{
                        {u"data"_s, QJsonObject{{u"include_feed_video"_s, true},
                                                {u"page_size"_s, kApiPageSize},
                                                {u"target_user_id"_s, in.userId}}}};
                    if (!in.cursor.isEmpty())
                        variables.insert(u"after"_s, in.cursor);
                    return SiteQuery(KindInput(in), kReelsTabOperation, variables);
                },
            .read = &ParseReelsTabPage,
        },
    };
    return routes;
}

const QList<ST_FEEDROUTE>& TaggedRoutes() {
    static const QList<ST_FEEDROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "被标记接口")),
            .applies = &AppliesLoggedIn,
            .needsId = true,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    QString address =
                        Base(in.album) + u"/api/v1/usertags/"_s + in.userId + u"/feed/?count=20"_s;
                    if (!in.cursor.isEmpty())
                        address +=
                            u"&max_id="_s + QString::fromLatin1(QUrl::toPercentEncoding(in.cursor));
                    return AccountGet(in.album, address);
                },
            .read = &ParseTaggedPage,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "被标记查询")),
            .applies = &AppliesLoggedIn,
            .needsId = true,
            .needsTokens = true,
            .operation = kTaggedOperation,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    QJsonObject variables{{u"count"_s, kApiPageSize}, {u"user_id"_s, in.userId}};
                    if (!in.cursor.isEmpty())
                        variables.insert(u"after"_s, in.cursor);
                    return SiteQuery(KindInput(in), kTaggedOperation, variables);
                },
            .read = &ParseTaggedPage,
        },
    };
    return routes;
}

const QList<ST_TRAYROUTE>& HighlightTrayRoutes() {
    static const QList<ST_TRAYROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "精选列表接口")),
            .applies = &AppliesLoggedIn,
            .needsId = true,
            .request =
                [](const ST_KINDINPUT& in) {
                    return AccountGet(in.album, Base(in.album) + u"/api/v1/highlights/"_s +
                                                    in.userId + u"/highlights_tray/"_s);
                },
            .read = &ReadTray,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "精选列表查询")),
            .applies = &AppliesLoggedIn,
            .needsId = true,
            .needsTokens = true,
            .operation = kHighlightsTrayOperation,
            .request =
                [](const ST_KINDINPUT& in) {
                    return SiteQuery(in, kHighlightsTrayOperation, {{u"user_id"_s, in.userId}});
                },
            .read = &ReadTray,
        },
    };
    return routes;
}

const QList<ST_REELROUTE>& StoryRoutes() {
    static const QList<ST_REELROUTE> routes{
        WebReelsMedia(),
        AppReelsMedia(),
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "快拍查询")),
            .applies = &AppliesLoggedIn,
            .needsTokens = true,
            .operation = kStoriesOperation,
            .request =
                [](const ST_KINDINPUT& in) {
                    return SiteQuery(in, kStoriesOperation,
                                     {{u"reel_ids_arr"_s, QJsonArray::fromStringList(in.reelIds)}});
                },
            .read = &ReadReels,
        },
    };
    return routes;
}

const QList<ST_REELROUTE>& HighlightReelRoutes() {
    static const QList<ST_REELROUTE> routes{
        WebReelsMedia(),
        AppReelsMedia(),
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "精选查询")),
            .applies = &AppliesLoggedIn,
            .needsTokens = true,
            .operation = kHighlightsOperation,
            .request =
                [](const ST_KINDINPUT& in) {
                    return SiteQuery(in, kHighlightsOperation,
                                     {{u"first"_s, kReelsPerRequest},
                                      {u"initial_reel_id"_s, in.reelIds.value(0)},
                                      {u"reel_ids"_s, QJsonArray::fromStringList(in.reelIds)}});
                },
            .read = &ReadReels,
        },
    };
    return routes;
}

const QList<ST_AVATARROUTE>& AvatarRoutes() {
    static const QList<ST_AVATARROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "账号资料（编号）")),
            .applies = &AppliesAlways,
            .needsId = true,
            .request =
                [](const ST_KINDINPUT& in) {
                    return AccountGet(in.album, Base(in.album) + u"/api/v1/users/"_s + in.userId +
                                                    u"/info/"_s);
                },
            .read = &ReadAvatar,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "账号资料（名称）")),
            .applies = &AppliesAlways,
            .request =
                [](const ST_KINDINPUT& in) {
                    return AccountGet(in.album, CApiAddresses::ProfileAddress(
                                                    in.album.apiBase, in.album.accountName));
                },
            .read = &ReadAvatar,
        },
    };
    return routes;
}
