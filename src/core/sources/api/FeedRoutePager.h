// The paging of one feed route: its pages in turn, each with the guards
// against paging that goes round in circles (a request or a cursor seen
// before, a page with nothing new, an empty page that says there is more,
// the page bound) and the verdict on every answer. Its end tells the feed
// listing (CFeedListing) whether to stop or ask the next route.
#pragma once

#include "sources/api/AccountLookup.h"
#include "sources/api/PostHandOff.h"
#include "sources/api/RouteRows.h"

#include <QCoreApplication>
#include <QSet>

class CAccountIdCache;

// What one listing has seen of its pages, across the routes it asked.
struct ST_FEEDPAGING {
    QSet<QByteArray> cursors;  // a hash of every next-page cursor used
    QSet<QByteArray> requests; // a hash of every page request sent (address and form)
    int pages = 0;
};

struct ST_ROUTERESULT {
    enum {
        Finished,     // the last page was read
        CutShort,     // a guard ended the paging; reason says why
        Stopped,      // a stop
        RouteRefused, // the route refuses: the next one is asked
        Unavailable,  // the route could not be asked (its tokens are missing)
        HandedOn,     // a first-page-only route gave its page: the next one goes on
        StaleId,      // the cached id is no longer this account's
        Failed        // no route will answer; reason says why
    } end = Failed;
    ApiAnswerKind kind = ApiAnswerKind::Ok; // for RouteRefused and Failed
    QString reason;
    QString nextCursor; // HandedOn by a row that hands its cursor on
};

class CFeedRoutePager {
    Q_DECLARE_TR_FUNCTIONS(CFeedRoutePager)

public:
    // cache, when set, keeps the ids that pages by name give.
    CFeedRoutePager(const CApiRequestSender& sender, CAccountIdCache* cache);

    // startCursor: where the route goes on from (a cursor handed on); empty
    // for its first page.
    ST_ROUTERESULT Read(const ST_FEEDROUTE& route, const ST_INSTAGRAMAPIALBUM& album,
                        ST_APIACCOUNT& account, ApiAnswerMemo& memo, ST_FEEDPAGING& paging,
                        CPostHandOff& handOff, ST_APILISTING& listing,
                        const QString& startCursor = {}) const;

private:
    // The posts the page gave without their media, each asked for itself;
    // false when a stop ended it.
    bool FillLacking(const ST_INSTAGRAMAPIALBUM& album, ST_APIFEEDPAGE& page,
                     ST_APILISTING& listing) const;

    const CApiRequestSender& sender_;
    CAccountIdCache* cache_;
};
