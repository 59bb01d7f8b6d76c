#include "sources/api/LookupRoutes.h"

#include "sources/AccountIdCache.h"
#include "sources/api/ApiAddresses.h"
#include "sources/api/RouteRows.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

const QList<ST_LOOKUPROUTE>& LookupRoutes() {
    static const QList<ST_LOOKUPROUTE> routes{
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "地址中的账号编号")),
            .applies = &AppliesAlways,
            .known =
                [](const ST_ROUTEINPUT& in) {
                    return IsAccountId(in.album.accountName) ? in.album.accountName : QString();
                },
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "账号编号缓存")),
            .applies = &AppliesAlways,
            .known =
                [](const ST_ROUTEINPUT& in) {
                    return in.cache ? in.cache->Find(in.album.accountName) : QString();
                },
        },
        {
            .name = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "账号页面")),
            .applies = &AppliesAlways,
            .request = [](const ST_ROUTEINPUT& in) { return AccountPageLoad(in.album); },
            .read =
                [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
                    return ParseAccountPage(body, album.accountName, album.videos);
                },
            .unread = RouteText(
                QT_TRANSLATE_NOOP("ListingRoutes", "账号页面不可用，或页面中没有账号编号")),
        },
        {
            .name = u"web_profile_info"_s,
            .applies = &AppliesAlways,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return AccountGet(in.album, CApiAddresses::ProfileAddress(
                                                    in.album.apiBase, in.album.accountName));
                },
            .read =
                [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
                    return ParseApiProfile(body, album.videos);
                },
            .unread = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "答复的格式无法识别")),
        },
        {
            .name = u"topsearch"_s,
            .applies = &AppliesAlways,
            .request =
                [](const ST_ROUTEINPUT& in) {
                    return AccountGet(in.album, CApiAddresses::TopSearchAddress(
                                                    in.album.apiBase, in.album.accountName));
                },
            .read =
                [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
                    return ParseTopSearch(body, album.accountName);
                },
            .unread = RouteText(QT_TRANSLATE_NOOP("ListingRoutes", "搜索结果中没有这个用户名")),
        },
    };
    return routes;
}
