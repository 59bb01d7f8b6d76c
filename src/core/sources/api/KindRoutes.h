// The route tables of an account's other kinds, signed in: the reels tab and
// the tagged posts are paged as the feed is (CFeedRoutePager); the stories,
// the highlights (their tray, then their reels) and the profile picture are
// answered at once (CKindListing). Each table's order is the order tried;
// every answer goes through CApiVerdict, and a route that refuses hands on to
// the next at once.
#pragma once

#include "sources/api/MediaKindAnswers.h"
#include "sources/api/RouteRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a row of the kinds asks with.
struct ST_KINDINPUT {
    const ST_INSTAGRAMAPIALBUM& album;
    QString userId;      // the account's id (digits)
    QStringList reelIds; // the reels asked for: the id, or "highlight:<n>"
    ST_PAGETOKENS tokens;
    const CQueryIds* queryIds = nullptr; // the ids of the run, for query rows
};

// A row answered by one request.
template <typename Answer> struct ST_KINDROUTE {
    QString name;
    RouteApplies applies;
    bool needsId = false;
    bool needsTokens = false;
    QString operation; // a query row: the operation whose id it asks with
    std::function<ST_APIREQUEST(const ST_KINDINPUT& input)> request;
    std::function<std::optional<Answer>(const QByteArray& body, const ST_INSTAGRAMAPIALBUM& album)>
        read;
};

using ST_TRAYROUTE = ST_KINDROUTE<QList<ST_HIGHLIGHTENTRY>>;
using ST_REELROUTE = ST_KINDROUTE<QList<ST_STORYREEL>>;
using ST_AVATARROUTE = ST_KINDROUTE<QString>;

const QList<ST_FEEDROUTE>& ReelsTabRoutes();
const QList<ST_FEEDROUTE>& TaggedRoutes();
const QList<ST_TRAYROUTE>& HighlightTrayRoutes();
const QList<ST_REELROUTE>& StoryRoutes();
const QList<ST_REELROUTE>& HighlightReelRoutes();
const QList<ST_AVATARROUTE>& AvatarRoutes();

// Whether the album's kind is one only a signed-in user may list.
bool KindNeedsLogin(AlbumKind kind);
