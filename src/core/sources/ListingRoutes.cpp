/*
 * Describes requests and answer readers as table rows and sends nothing itself. A row's applies
 * looks at the album, its request turns album, id, cursor and tokens into an ST_APIREQUEST, and
 * its read turns an answer's body into a result or into none. The flags needsId and needsTokens
 * say what has to be filled in before request is called. Each table is built on first use and
 * shared afterwards, and the text helpers translate the Chinese names only when they are shown.
 */
#include "sources/ListingRoutes.h"

#include "sources/AccountIdCache.h"
#include "sources/InstagramApiReader.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

// Has to equal the context given to QT_TRANSLATE_NOOP in the tables; with another text the lookup
// finds nothing and the user reads the Chinese source.
constexpr char kContext[] = "ListingRoutes";

// A table's text: kept in Chinese, translated where it is shown.
QString Source(const char* text) {
    return QString::fromUtf8(text);
}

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

// The account's own page, sent as the referring page of the account requests and fetched itself by
// the account page lookup.
QString Referer(const ST_INSTAGRAMAPIALBUM& album) {
    return Reader::RefererAddress(album.apiBase, album.accountName);
}

// A request without a form and without an lsd token; rows that send either one fill in
// ST_APIREQUEST themselves.
ST_APIREQUEST Get(const ST_INSTAGRAMAPIALBUM& album, const QString& address) {
    return {address, Referer(album), std::nullopt, {}};
}

// The username feed names the account without its id and answers in the REST
// feed's shape.
ST_FEEDROUTE UsernameFeed(RouteApplies applies) {
    // The login test is a parameter because FeedRoutes holds this row twice: first for logged-out
    // albums, last for logged-in ones. The three flags are needsId, needsTokens and onePage, so
    // the row can run before any id is known and can go on to later pages.
    return {Source(QT_TRANSLATE_NOOP("ListingRoutes", "用户名动态")),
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

// A text without a translation comes back unchanged, which is how names such as "topsearch" pass
// through here.
QString ShownRouteText(const QString& text) {
    return QCoreApplication::translate(kContext, text.toUtf8().constData());
}

// Only the route is translated here; the answer goes in as given, so it must already be in the
// interface language.
QString TriedRouteText(const QString& route, const QString& answer) {
    // Both values go into one arg call, so a "%1" or "%2" inside the route's text is not taken for
    // a place to fill.
    return QCoreApplication::translate("ListingRoutes", "%1（%2）")
        .arg(ShownRouteText(route), answer);
}

QString TriedRoutesText(const QStringList& tried) {
    return tried.join(QCoreApplication::translate("ListingRoutes", "；"));
}

// The page names itself as its referring page. The slash is added after NormalizedBase, as in the
// account page lookup.
ST_APIREQUEST HomePageRequest(const QString& apiBase) {
    const QString home = Reader::NormalizedBase(apiBase) + u'/';
    return {home, home, std::nullopt, {}};
}

// The first two rows answer through known and cost no request, so they stand before the three that
// ask the service. A row fills either known or the pair request and read; the members it leaves
// empty are empty std::functions, and calling one throws, so test before calling.
const QList<ST_LOOKUPROUTE>& LookupRoutes() {
    static const QList<ST_LOOKUPROUTE> routes{
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "地址中的账号编号")),
         &Always,
         [](const ST_ROUTEINPUT& in) {
             // An account name that is a plain number is taken as the id itself: "12345" gives
             // "12345", while "abc" gives an empty text and leaves the search to the next rows.
             return IsPlainNumber(in.album.accountName) ? in.album.accountName : QString();
         },
         {},
         {},
         {}},
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "账号编号缓存")),
         &Always,
         [](const ST_ROUTEINPUT& in) {
             // Without a cache the row answers as it does for an unknown name, with an empty text.
             return in.cache ? in.cache->Find(in.album.accountName) : QString();
         },
         {},
         {},
         {}},
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "账号页面")),
         &Always,
         {},
         [](const ST_ROUTEINPUT& in) {
             // Here the account page is the address asked for, so the site's root takes its place
             // as the referring page.
             return ST_APIREQUEST{Referer(in.album),
                                  Reader::NormalizedBase(in.album.apiBase) + u'/',
                                  std::nullopt,
                                  {}};
         },
         [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
             // Stays empty when the page holds no id, which tells "answer without an id" apart
             // from a found profile. When there is one, only the id comes from the page; the other
             // values are fixed fillers and say nothing about the account.
             std::optional<ST_APIPROFILE> profile;
             if (const QString id = FindIdInAccountPage(body, album.accountName); !id.isEmpty())
                 profile = ST_APIPROFILE{id, false, {}, std::nullopt, -1};
             return profile;
         },
         Source(QT_TRANSLATE_NOOP("ListingRoutes", "页面中没有账号编号"))},
        {u"web_profile_info"_s,
         &Always,
         {},
         [](const ST_ROUTEINPUT& in) {
             // The same address as the profile posts row of FeedRoutes, read there for its posts
             // and here for the account.
             return Get(in.album, Reader::ProfileAddress(in.album.apiBase, in.album.accountName));
         },
         [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
             return ParseApiProfile(body, album.videos);
         },
         Source(QT_TRANSLATE_NOOP("ListingRoutes", "答复的格式无法识别"))},
        {u"topsearch"_s,
         &Always,
         {},
         [](const ST_ROUTEINPUT& in) {
             return Get(in.album, Reader::TopSearchAddress(in.album.apiBase, in.album.accountName));
         },
         [](const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album) {
             return ParseTopSearch(body, album.accountName);
         },
         Source(QT_TRANSLATE_NOOP("ListingRoutes", "搜索结果中没有这个用户名"))},
    };
    return routes;
}

// The login state picks the path through the rows. Logged out, it is username feed, profile posts,
// REST feed, then the guest query if its document id is set. Logged in, it is REST feed, web
// query, login query, then the username feed. Moving a row changes which request is spent first.
const QList<ST_FEEDROUTE>& FeedRoutes() {
    static const QList<ST_FEEDROUTE> routes{
        UsernameFeed(&LoggedOut),
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "资料页帖子")), &LoggedOut, false, false, true,
         [](const ST_ROUTEINPUT& in) {
             // No cursor goes into this address, so it can give the first page only; the row's
             // onePage flag says so.
             return Get(in.album, Reader::ProfileAddress(in.album.apiBase, in.album.accountName));
         },
         [](const QByteArray& body, bool videos) {
             // A profile that was read but carries no posts also gives no page, so it does not
             // pass for an account with an empty feed.
             std::optional<ST_APIFEEDPAGE> page;
             if (std::optional<ST_APIPROFILE> profile = ParseApiProfile(body, videos);
                 profile && profile->firstPosts) {
                 page = std::move(profile->firstPosts);
                 // The owner and the private flag belong to the profile, not to its posts, so they
                 // are copied over to make the page complete.
                 page->ownerId = profile->userId;
                 page->isPrivate = profile->isPrivate;
             }
             return page;
         }},
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "REST 接口")), &Always, true, false, false,
         [](const ST_ROUTEINPUT& in) {
             // Names the account by userId alone, so a lookup must have succeeded first; needsId
             // is set for that reason.
             return Get(in.album, Reader::FeedAddress(in.album.apiBase, in.userId, in.cursor));
         },
         &ParseApiFeedPage},
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "游客查询")),
         [](const ST_INSTAGRAMAPIALBUM& album) {
             // The query cannot be named without its document id, so an empty one takes the row
             // out.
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
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "网页查询")), &LoggedIn, false, true, false,
         [](const ST_ROUTEINPUT& in) {
             // The tokens go out twice, inside the form and as the request's lsd value. That is
             // why needsTokens is set, while the account name stands in for the id.
             return ST_APIREQUEST{Reader::WebQueryAddress(in.album.apiBase), Referer(in.album),
                                  Reader::LoggedInQueryForm(in.album.loggedInDocId,
                                                            in.album.accountName, in.cursor,
                                                            &in.tokens),
                                  in.tokens.lsd};
         },
         &ParseLoggedInQueryPage},
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "登录查询")), &LoggedIn, false, false, false,
         [](const ST_ROUTEINPUT& in) {
             // The same document and answer reader as the web query, but sent to the other query
             // address and without tokens, so it does not depend on the home page.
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

// These rows have no applies test, so login state does not choose between them. The one that needs
// no tokens comes first.
const QList<ST_POSTROUTE>& PostRoutes() {
    static const QList<ST_POSTROUTE> routes{
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "帖子接口")), false,
         [](const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS&) {
             // The address needs the numeric media id, worked out from the short code without a
             // request; the referring page keeps the short code.
             return ST_APIREQUEST{
                 Reader::MediaInfoAddress(album.apiBase, MediaIdFromShortCode(album.postCode)),
                 Reader::PostAddress(album.apiBase, album.postCode),
                 std::nullopt,
                 {}};
         },
         &ParseMediaInfo},
        {Source(QT_TRANSLATE_NOOP("ListingRoutes", "帖子查询")), true,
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
