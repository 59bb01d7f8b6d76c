// Lists an Instagram album through the service's current web API. This is the
// front the list job and the service check see: it takes the settings of one
// run, asks the home page first when no csrftoken is held, and hands the album
// to its listing — a single post to CPostListing, an account to CFeedListing
// (its id by CAccountLookup, then its feed page by page). The routes and their
// order are the tables of LookupRoutes.h, FeedRoutes.h and PostRoutes.h; what
// each answer means is decided by CApiVerdict. Pages are requested at a human
// pace (CApiRequestSender).
#pragma once

#include "sources/api/ApiAlbum.h"
#include "sources/api/ApiExchange.h"
#include "sources/api/ApiRequestSender.h"
#include "sources/api/PostHandOff.h"
#include "sources/api/QueryIdScan.h"
#include "sources/api/ServiceProbe.h"

#include <QList>

#include <functional>
#include <memory>

class CAccountIdCache;
class CListingRunMemory;

// What the user reads when a kind only a signed-in user may list is asked
// for without a login.
QString KindLoginMessage();

class CInstagramApiReader {
public:
    using RequestFetch = ApiRequestFetch;
    using PictureSink = ApiPictureSink;
    using StopCheck = ApiStopCheck;
    using Sleeper = ApiSleeper;
    using StatusSink = ApiStatusSink;

    CInstagramApiReader(RequestFetch fetch, PictureSink sink, StopCheck stop);

    void SetPacing(const ST_APIPACING& pacing) { pacing_ = pacing; }
    // Unless set, pauses end early when the stop check turns true.
    void SetSleeper(Sleeper sleeper) { sleep_ = std::move(sleeper); }
    void SetStatusSink(StatusSink status) { status_ = std::move(status); }
    // Told what is known of each picture just before the picture sink gets it.
    using FactsSink = std::function<void(const ST_PICTUREFACTS& facts)>;
    void SetFactsSink(FactsSink facts) { facts_ = std::move(facts); }
    // Where found ids are kept between runs; none when unset.
    void SetIdCache(CAccountIdCache* cache) { cache_ = cache; }
    // What the run learned before this listing; unset, each listing starts afresh.
    void SetRunMemory(CListingRunMemory* memory) { memory_ = memory; }
    // Whether the API host's csrftoken is held; when it says no, the home
    // page that sets one is asked first. Unset, it is taken as held.
    void SetCsrfCheck(std::function<bool()> check) { hasCsrf_ = std::move(check); }
    // Reads the site's scripts for the current query ids; unset, none are read.
    void SetScriptFetch(ScriptFetch fetch) { scriptFetch_ = std::move(fetch); }

    // Lists the whole account, or the one post.
    ST_APILISTING ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const;
    // The service check (CServiceProbe): every route that applies asked once.
    QList<ST_ROUTEPROBE> ProbeRoutes(const ST_INSTAGRAMAPIALBUM& album,
                                     const CServiceProbe::RowSink& rowDone = nullptr) const;

private:
    // The sender of one listing, over the run's memory (or a fresh one).
    CApiRequestSender Sender(const ST_INSTAGRAMAPIALBUM& album) const;
    // The csrftoken the API asks for, from the home page when none is held;
    // false when a stop ended it.
    bool EnsureCsrfToken(const CApiRequestSender& sender, const ST_INSTAGRAMAPIALBUM& album,
                         ST_APILISTING& listing) const;

    RequestFetch fetch_;
    PictureSink sink_;
    StopCheck stop_;
    Sleeper sleep_;
    StatusSink status_;
    FactsSink facts_;
    ST_APIPACING pacing_;
    CAccountIdCache* cache_ = nullptr;
    CListingRunMemory* memory_ = nullptr;
    std::function<bool()> hasCsrf_;
    ScriptFetch scriptFetch_;
    // The memory of one listing when the run keeps none.
    mutable std::shared_ptr<CListingRunMemory> ownMemory_;
};
