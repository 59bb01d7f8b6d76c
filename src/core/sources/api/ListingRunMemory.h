// What one run of the list job learns about the service and keeps for its
// later albums: the routes that refused (asked again they refuse again, and
// every refusal costs a request the service counts) and the home page's
// tokens, the query ids in use. The list job owns one for the run; nothing
// outlives it.
#pragma once

#include "sources/api/ApiAnswerClass.h"
#include "sources/api/InstagramApiJson.h"
#include "sources/api/QueryIdCache.h"
#include "sources/api/QueryIds.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

class CListingRunMemory {
public:
    struct ST_REFUSAL {
        ApiAnswerKind kind = ApiAnswerKind::Ok;
        QString answer; // for the user, in the interface language
    };

    void RememberRefusal(const QString& route, ApiAnswerKind kind, const QString& answer) {
        refused_.insert(route, {kind, answer});
    }
    const ST_REFUSAL* EarlierRefusal(const QString& route) const {
        const auto it = refused_.constFind(route);
        return it == refused_.cend() ? nullptr : &it.value();
    }
    // True the first time a skipped route is named, so that it is said once.
    bool FirstSkip(const QString& route) {
        if (announced_.contains(route))
            return false;
        announced_.insert(route);
        return true;
    }

    // Whether the route gave pages in this run: a login wall on it is then a throttle.
    void RememberPages(const QString& route) { gavePages_.insert(route); }
    bool GavePages(const QString& route) const { return gavePages_.contains(route); }

    // The home page is asked once per run, and once more after a refusal
    // that says its tokens went stale.
    bool homeAsked = false;
    bool tokensRenewed = false;
    ST_PAGETOKENS tokens;
    // Whether the home page itself is redirected (asked once, after a route
    // was sent to the home page): 0 not asked, 1 no, 2 yes.
    int homeRedirects = 0;
    // Whether the user was told that the id cache file is left alone.
    bool idCacheProblemTold = false;
    // The query ids of the run and the file that keeps them (made at the first listing).
    std::shared_ptr<CQueryIdCache> queryIdCache;
    std::shared_ptr<CQueryIds> queryIds;

private:
    QHash<QString, ST_REFUSAL> refused_;
    QSet<QString> announced_;
    QSet<QString> gavePages_;
};
