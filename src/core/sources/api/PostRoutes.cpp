#include "sources/api/PostRoutes.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiQueryForms.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>

const QList<ST_POSTROUTE>& PostRoutes() {
    static const QList<ST_POSTROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "帖子接口")),
            .request =
                [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS&) {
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
            .request =
                [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS& tokens) {
                    return ST_APIREQUEST{
                        CApiAddresses::WebQueryAddress(album.apiBase),
                        CApiAddresses::PostAddress(album.apiBase, album.postCode),
                        CApiQueryForms::PostQueryForm(album.postDocId, album.postCode, tokens),
                        tokens.lsd};
                },
            .read = &ParsePostQuery,
        },
    };
    return routes;
}
