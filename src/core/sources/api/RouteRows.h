// The rows of the route tables: each way of asking Instagram for an account's
// id, its posts or a single post is one row, written with designated
// initialisers — the name the user reads, when it applies, the request it
// builds and the parser of its answer. The order of a table (LookupRoutes.h,
// FeedRoutes.h, PostRoutes.h) is the order its walker tries the rows in.
#pragma once

#include "sources/api/ApiAlbum.h"
#include "sources/api/ApiExchange.h"
#include "sources/api/InstagramApiJson.h"

#include <QString>

#include <functional>
#include <optional>

class CAccountIdCache;
class CQueryIds;

// What a row builds its request from.
struct ST_ROUTEINPUT {
    const ST_INSTAGRAMAPIALBUM& album;
    QString userId;       // empty while no lookup found it
    QString cursor;       // empty for the first page
    ST_PAGETOKENS tokens; // for rows that need them
    const CAccountIdCache* cache = nullptr;
    const CQueryIds* queryIds = nullptr; // the ids of the run, for query rows
};

using RouteApplies = std::function<bool(const ST_INSTAGRAMAPIALBUM& album)>;

// When rows apply.
bool AppliesAlways(const ST_INSTAGRAMAPIALBUM& album);
bool AppliesLoggedIn(const ST_INSTAGRAMAPIALBUM& album);
bool AppliesLoggedOut(const ST_INSTAGRAMAPIALBUM& album);
using RouteRequest = std::function<ST_APIREQUEST(const ST_ROUTEINPUT& input)>;

struct ST_LOOKUPROUTE {
    QString name;
    RouteApplies applies;
    // Rows that know the id without asking (the address, the cache): their
    // answer, empty when they do not know it. Other rows leave it unset.
    std::function<QString(const ST_ROUTEINPUT& input)> known;
    RouteRequest request;
    std::function<std::optional<ST_APIPROFILE>(const QByteArray& body,
                                               const ST_INSTAGRAMAPIALBUM& album)>
        read;
    QString unread; // what the user reads when an answer arrived without the id
};

struct ST_FEEDROUTE {
    QString name;
    RouteApplies applies;
    bool needsId = false;       // the request names the account by its id
    bool needsTokens = false;   // the request carries the signed-in page tokens
    bool needsLsd = false;      // the request carries the page's lsd token
    bool firstPageOnly = false; // later pages come from the next row
    bool handsCursorOn = false; // ... which goes on from this row's cursor
    QString operation;          // a query row: the operation whose id it asks with
    RouteRequest request;
    std::function<std::optional<ST_APIFEEDPAGE>(const QByteArray& body, bool videos)> read;
};

struct ST_POSTROUTE {
    QString name;
    RouteApplies applies = &AppliesAlways;
    bool needsTokens = false; // the request carries the signed-in page tokens
    bool needsLsd = false;    // the request carries the page's lsd token
    QString operation;        // a query row: the operation whose id it asks with
    std::function<ST_APIREQUEST(const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS& tokens,
                                const CQueryIds* queryIds)>
        request;
    std::function<std::optional<ST_APIMEDIAINFO>(const QByteArray& body, bool videos)> read;
};

// The account's page, which the site's own requests name as their referer.
QString AccountReferer(const ST_INSTAGRAMAPIALBUM& album);
// A GET of the address, sent as from the account's page.
ST_APIREQUEST AccountGet(const ST_INSTAGRAMAPIALBUM& album, const QString& address);
// The account's page, loaded as a browser navigates to it from the home page.
ST_APIREQUEST AccountPageLoad(const ST_INSTAGRAMAPIALBUM& album);
// A POST of a GraphQL query to address, as the site's script sends it:
// the id and the operation's name go into the headers as well.
ST_APIREQUEST QueryPost(const QString& address, const QString& referer, QByteArray form,
                        const QString& operation, const QString& docId,
                        const ST_PAGETOKENS& tokens);
// The id the run asks the operation with; empty when none is left.
QString CurrentQueryId(const CQueryIds* queryIds, const QString& operation);
