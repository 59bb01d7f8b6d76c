// The ways of asking Instagram for an account's id, its posts and a single
// post, each a row: the name the user reads, when it applies, the request it
// builds and the reader of its answer. The order of a table is the order the
// reader tries its rows in; a new way is one row and its reader.
#pragma once

#include "sources/ApiExchange.h"
#include "sources/InstagramApiJson.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct ST_INSTAGRAMAPIALBUM;
class CAccountIdCache;

// What a row builds its request from.
struct ST_ROUTEINPUT {
    const ST_INSTAGRAMAPIALBUM& album;
    QString userId;       // empty while no lookup found it
    QString cursor;       // empty for the first page
    ST_PAGETOKENS tokens; // for rows that need them
    const CAccountIdCache* cache = nullptr;
};

using RouteApplies = std::function<bool(const ST_INSTAGRAMAPIALBUM& album)>;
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
    bool needsId = false;     // the request names the account by its id
    bool needsTokens = false; // the request carries the home page's tokens
    bool onePage = false;     // gives a first page only; later pages come from the next row
    RouteRequest request;
    std::function<std::optional<ST_APIFEEDPAGE>(const QByteArray& body, bool videos)> read;
};

struct ST_POSTROUTE {
    QString name;
    bool needsTokens = false;
    std::function<ST_APIREQUEST(const ST_INSTAGRAMAPIALBUM& album, const ST_PAGETOKENS& tokens)>
        request;
    std::function<std::optional<ST_APIMEDIAINFO>(const QByteArray& body, bool videos)> read;
};

// A route's name or its unread text in the language in use. The tables hold
// the Chinese, which also names the route in the run's memory of refusals.
QString ShownRouteText(const QString& text);
// One entry of a failure's "已尝试：" list: "<route>（<answer>）".
QString TriedRouteText(const QString& route, const QString& answer);
// The entries, joined by "；".
QString TriedRoutesText(const QStringList& tried);

// In the order tried.
const QList<ST_LOOKUPROUTE>& LookupRoutes();
const QList<ST_FEEDROUTE>& FeedRoutes();
const QList<ST_POSTROUTE>& PostRoutes();

// The page that hands out the tokens and the cookies the API asks for.
ST_APIREQUEST HomePageRequest(const QString& apiBase);
