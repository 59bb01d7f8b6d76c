#include "sources/api/PostRoutes.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiQueryForms.h"
#include "sources/api/QueryDefaults.h"
#include "sources/api/QueryIdScan.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>

const QList<ST_POSTROUTE>& PostRoutes() {
    static const QList<ST_POSTROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "帖子接口")),
            .request =
                [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS&, const CQueryIds*) {
                    return ST_APIREQUEST{CApiAddresses::MediaInfoAddress(
                                             album.apiBase, MediaIdFromShortCode(album.postCode)),
                                         CApiAddresses::PostAddress(album.apiBase, album.postCode),
                                         std::nullopt,
                                         {}};
                },
            .read = &ParseMediaInfo,
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "帖子查询")),
            .needsTokens = true,
            .operation = kPostOperation,
            .request =
                [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS& tokens,
                   const CQueryIds* queryIds) {
                    const QString docId = CurrentQueryId(queryIds, kPostOperation);
                    ST_APIREQUEST request =
                        QueryPost(CApiAddresses::WebQueryAddress(album.apiBase),
                                  CApiAddresses::PostAddress(album.apiBase, album.postCode),
                                  CApiQueryForms::PostQueryForm(docId, album.postCode, tokens),
                                  kPostOperation, docId, tokens);
                    request.rootField = QStringLiteral("xdt_api__v1__media__shortcode__web_info");
                    return request;
                },
            .read = &ParsePostQuery,
        },
        // Visitors: the post page embeds the post when loaded as a navigation.
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "帖子页面")),
            .applies = &AppliesLoggedOut,
            .request =
                [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS&, const CQueryIds*) {
                    ST_APIREQUEST request{CApiAddresses::PostAddress(album.apiBase, album.postCode),
                                          CApiAddresses::NormalizedBase(album.apiBase) + u'/',
                                          std::nullopt,
                                          {}};
                    request.navigation = true;
                    return request;
                },
            .read = &ParsePostPage,
        },
        // ... or the visitor's post query by the media id the short code spells.
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "游客帖子查询")),
            .applies = &AppliesLoggedOut,
            .needsLsd = true,
            .request =
                [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS& tokens,
                   const CQueryIds*) {
                    return QueryPost(
                        CApiAddresses::WebQueryAddress(album.apiBase),
                        CApiAddresses::PostAddress(album.apiBase, album.postCode),
                        CApiQueryForms::VisitorPostForm(
                            kVisitorPostQueryDocId, MediaIdFromShortCode(album.postCode), tokens),
                        kPostOperation, kVisitorPostQueryDocId, tokens);
                },
            .read = &ParsePostQuery,
        },
    };
    return routes;
}
