#include "sources/ListingRoutes.h"

#include "sources/AccountIdCache.h"
#include "sources/InstagramApiReader.h"

using namespace Qt::StringLiterals;

namespace {

using Reader = CInstagramApiReader;

bool Always(const ST_INSTAGRAMAPIALBUM&) {
    return true;
}
bool LoggedIn(const ST_INSTAGRAMAPIALBUM& album) {
    return album.loggedIn;
}
bool LoggedOut(const ST_INSTAGRAMAPIALBUM& album) {
    return !album.loggedIn;
}

QString Referer(const ST_INSTAGRAMAPIALBUM& album) {
    return Reader::RefererAddress(album.apiBase, album.accountName);
}

ST_APIREQUEST Get(const ST_INSTAGRAMAPIALBUM& album, const QString& address) {
    return {address, Referer(album), std::nullopt, {}};
}

// The username feed names the account without its id and answers in the REST
// feed's shape.
ST_FEEDROUTE UsernameFeed(RouteApplies applies) {
    return {u"用户名动态"_s,
            std::move(applies),
            false,
            false,
            false,
            [](const ST_ROUTEINPUT& in) {
                return Get(in.album, Reader::UsernameFeedAddress(in.album.apiBase,
                                                                 in.album.accountName, in.cursor));
            },
            &ParseApiFeedPage};
}

} // namespace

ST_APIREQUEST HomePageRequest(const QString& apiBase) {
    const QString home = Reader::NormalizedBase(apiBase) + u'/';
    return {home, home, std::nullopt, {}};
}

const QList<ST_LOOKUPROUTE>& LookupRoutes() {
    static const QList<ST_LOOKUPROUTE> routes{
        {u"地址中的账号编号"_s,
         &Always,
         [](const ST_ROUTEINPUT& in) {
             return IsPlainNumber(in.album.accountName) ? in.album.accountName : QString();
         },
         {},
         {},
         {}},
        {u"账号编号缓存"_s,
         &Always,
         [](const ST_ROUTEINPUT& in) {
             return in.cache ? in.cache->Find(in.album.accountName) : QString();
         },
         {},
         {},
         {}},
        {u"账号页面"_s,
         &Always,
         {},
         [](const ST_ROUTEINPUT& in) {
             return ST_APIREQUEST{Referer(in.album),
                                  Reader::NormalizedBase(in.album.apiBase) + u'/',
                                  std::nullopt,
                                  {}};
         },
         [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
             std::optional<ST_APIPROFILE> profile;
             if (const QString id = FindIdInAccountPage(body, album.accountName); !id.isEmpty())
                 profile = ST_APIPROFILE{id, false, {}, std::nullopt, -1};
             return profile;
         },
         u"页面中没有账号编号"_s},
        {u"web_profile_info"_s,
         &Always,
         {},
         [](const ST_ROUTEINPUT& in) {
             return Get(in.album, Reader::ProfileAddress(in.album.apiBase, in.album.accountName));
         },
         [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
             return ParseApiProfile(body, album.videos);
         },
         u"答复的格式无法识别"_s},
        {u"topsearch"_s,
         &Always,
         {},
         [](const ST_ROUTEINPUT& in) {
             return Get(in.album, Reader::TopSearchAddress(in.album.apiBase, in.album.accountName));
         },
         [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
             return ParseTopSearch(body, album.accountName);
         },
         u"搜索结果中没有这个用户名"_s},
    };
    return routes;
}

const QList<ST_FEEDROUTE>& FeedRoutes() {
    static const QList<ST_FEEDROUTE> routes{
        UsernameFeed(&LoggedOut),
        {u"资料页帖子"_s, &LoggedOut, false, false, true,
         [](const ST_ROUTEINPUT& in) {
             return Get(in.album, Reader::ProfileAddress(in.album.apiBase, in.album.accountName));
         },
         [](const QByteArray& body, bool videos) {
             std::optional<ST_APIFEEDPAGE> page;
             if (std::optional<ST_APIPROFILE> profile = ParseApiProfile(body, videos);
                 profile && profile->firstPosts) {
                 page = std::move(profile->firstPosts);
                 page->ownerId = profile->userId;
                 page->isPrivate = profile->isPrivate;
             }
             return page;
         }},
        {u"REST 接口"_s, &Always, true, false, false,
         [](const ST_ROUTEINPUT& in) {
             return Get(in.album, Reader::FeedAddress(in.album.apiBase, in.userId, in.cursor));
         },
         &ParseApiFeedPage},
        {u"游客查询"_s,
         [](const ST_INSTAGRAMAPIALBUM& album) {
             return !album.loggedIn && !album.loggedOutDocId.isEmpty();
         },
         true, false, false,
         [](const ST_ROUTEINPUT& in) {
             return ST_APIREQUEST{
                 Reader::QueryAddress(in.album.apiBase),
                 Referer(in.album),
                 Reader::LoggedOutQueryForm(in.album.loggedOutDocId, in.userId, in.cursor),
                 {}};
         },
         &ParseLoggedOutQueryPage},
        {u"网页查询"_s, &LoggedIn, false, true, false,
         [](const ST_ROUTEINPUT& in) {
             return ST_APIREQUEST{Reader::WebQueryAddress(in.album.apiBase), Referer(in.album),
                                  Reader::LoggedInQueryForm(in.album.loggedInDocId,
                                                            in.album.accountName, in.cursor,
                                                            &in.tokens),
                                  in.tokens.lsd};
         },
         &ParseLoggedInQueryPage},
        {u"登录查询"_s, &LoggedIn, false, false, false,
         [](const ST_ROUTEINPUT& in) {
             return ST_APIREQUEST{
                 Reader::QueryAddress(in.album.apiBase),
                 Referer(in.album),
                 Reader::LoggedInQueryForm(in.album.loggedInDocId, in.album.accountName, in.cursor),
                 {}};
         },
         &ParseLoggedInQueryPage},
        UsernameFeed(&LoggedIn),
    };
    return routes;
}

const QList<ST_POSTROUTE>& PostRoutes() {
    static const QList<ST_POSTROUTE> routes{
        {u"帖子接口"_s, false,
         [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS&) {
             return ST_APIREQUEST{
                 Reader::MediaInfoAddress(album.apiBase, MediaIdFromShortCode(album.postCode)),
                 Reader::PostAddress(album.apiBase, album.postCode),
                 std::nullopt,
                 {}};
         },
         &ParseMediaInfo},
        {u"帖子查询"_s, true,
         [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS& tokens) {
             return ST_APIREQUEST{Reader::WebQueryAddress(album.apiBase),
                                  Reader::PostAddress(album.apiBase, album.postCode),
                                  Reader::PostQueryForm(album.postDocId, album.postCode, tokens),
                                  tokens.lsd};
         },
         &ParsePostQuery},
    };
    return routes;
}
