// What every walker of the web API listing shares: the one way a request goes
// out (a stop looked at before and after it, a rate limit waited out when the
// walker asks for it, a server error retried once), the pauses between pages,
// the home page asked once per run for its cookies and tokens, the status
// line, and the run's memory of refused routes. The walkers (CAccountLookup,
// CFeedListing, CPostListing, CServiceProbe) decide what an answer means with
// CApiVerdict; this class only sends and waits.
#pragma once

#include "sources/api/ApiAlbum.h"
#include "sources/api/ApiAnswerClass.h"
#include "sources/api/ApiExchange.h"
#include "sources/api/QueryIdScan.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class CListingRunMemory;

struct ST_APIPACING {
    std::chrono::milliseconds pageIntervalMin{6000}; // random pause between feed pages
    std::chrono::milliseconds pageIntervalMax{12000};
    std::chrono::milliseconds rateLimitFirstWait{30000}; // doubled after every further wait
    int rateLimitWaits = 4; // rate-limit answers waited out before the listing gives up
    std::chrono::milliseconds serverErrorFirstWait{5000}; // doubled after every further retry
    int serverErrorRetries = 1;                           // then the next route is asked
};

// Asked after every picture and before every request; true ends the listing.
using ApiStopCheck = std::function<bool()>;
// Waits; false when a stop ended the wait early.
using ApiSleeper = std::function<bool(std::chrono::milliseconds)>;
// Shows what the listing waits for.
using ApiStatusSink = std::function<void(const QString& text)>;

// One request sent and the class of its answer.
struct ST_SENTREQUEST {
    ApiAnswerKind kind = ApiAnswerKind::Ok;
    ST_APIRESPONSE answer;
};

// The waited-th wait of a series that starts at first and doubles, bounded.
std::chrono::milliseconds GrowingWait(std::chrono::milliseconds first, int waited);

class CApiRequestSender {
    Q_DECLARE_TR_FUNCTIONS(CApiRequestSender)

public:
    // An unset sleeper pauses until the stop check turns true; an unset status
    // sink shows nothing.
    CApiRequestSender(ApiRequestFetch fetch, ApiStopCheck stop, ApiSleeper sleep,
                      ApiStatusSink status, const ST_APIPACING& pacing, CListingRunMemory& memory);

    // A page loaded as a navigation is read for its tokens (those the run
    // lacks) and for the query ids of the scripts it loads from hosts.
    void SetSiteScripts(ScriptFetch fetch, QStringList hosts) {
        scriptFetch_ = std::move(fetch);
        scriptHosts_ = std::move(hosts);
    }

    // One request, waiting out rate limits (when asked) and retrying a server
    // error once; nothing when the listing was stopped (its end says so).
    std::optional<ST_SENTREQUEST> Send(const ST_APIREQUEST& request, bool sessionSent,
                                       bool waitOutRateLimits, ST_APILISTING& listing) const;
    // One request as it is, without waits, classes or counting.
    ST_APIRESPONSE FetchOnce(const ST_APIREQUEST& request) const { return fetch_(request); }
    // Asks the home page when the run has not yet (or renew is set and it
    // was not renewed yet); false when a stop ended it.
    bool EnsureHomePage(const ST_INSTAGRAMAPIALBUM& album, bool renew,
                        ST_APILISTING& listing) const;

    // Whether the home page itself is sent elsewhere (asked once per run):
    // then the refusals that led home speak of the session or the account.
    bool HomeRedirects(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;

    // A route refused earlier in this run is skipped; true when it is, with a
    // line said once.
    bool SkipsRefusedThisRun(const QString& route, QStringList& tried) const;
    void RememberRefusal(const QString& route, ApiAnswerKind kind, const QString& answer) const;
    CListingRunMemory& Memory() const { return memory_; }

    bool Stopped() const { return stop_(); }
    const ApiStopCheck& StopCheck() const { return stop_; }
    const ST_APIPACING& Pacing() const { return pacing_; }
    // The random pause between two feed pages; false when a stop ended it.
    bool PauseBetweenPages() const;
    bool Sleep(std::chrono::milliseconds duration) const;
    void ShowStatus(const QString& text) const;
    // "请求过于频繁，%1秒后重试" for a wait of this length.
    void ShowRateLimitWait(std::chrono::milliseconds wait) const;

    // Takes the tokens the run lacks from a page of the site, and the query
    // ids of the scripts it loads.
    void LearnFromPage(const ST_APIREQUEST& request, const QByteArray& page) const;

private:
    ApiRequestFetch fetch_;
    ApiStopCheck stop_;
    ApiSleeper sleep_;
    ApiStatusSink status_;
    ST_APIPACING pacing_;
    CListingRunMemory& memory_;
    ScriptFetch scriptFetch_;
    QStringList scriptHosts_;
};
