// Every answer of Instagram's web API sorted into the few cases a reader acts
// on. This is the one place that decides what an answer means; the readers
// decide nothing of their own: ActionOf says whether to use the answer, try
// the next route, wait on this one or end the listing.
#pragma once

#include "sources/api/ApiExchange.h"

#include <QString>

enum class ApiAnswerKind {
    Ok,                // 2xx, not one of the cases below
    LoginNeeded,       // login, checkpoint or challenge asked for
    LoginWall,         // require_login with igweb_rollout: a login wall to visitors, and on a
                       // route that already gave pages a throttle (the walker tells them apart)
    SessionExpired,    // every request, the home page's too, is sent to the home page
    RedirectedHome,    // a feed or query sent to the home page: the route is closed
    RouteRetired,      // 404 from an /api/v1/ path
    RateLimited,       // 429
    PleaseWait,        // 400/401/403 asking to wait: a throttle, or mostly a retired route
    FeedbackRequired,  // the service limits this account (or refuses this route to it)
    QueryFailed,       // 200 with errors and no data: a retired query
    QueryOutdated,     // GraphQL code 1675012: the query's variables are out of date
    RequestRejected,   // "useragent mismatch", "SecFetch Policy violation"
    Forbidden,         // 403 with a page instead of an API answer
    ServerError,       // 5xx, including the service's own 560
    NotFound,          // 404
    ClientError,       // any other status outside 2xx
    ConnectionRefused, // no answer: connection refused
    HostUnknown,       // no answer: host name not resolved
    TimedOut,          // no answer: time-out
    TooLarge,          // no answer: the body passed the page cap
    NetworkFailed,     // no answer: any other network failure
};

// What a reader does about an answer.
enum class RouteAction {
    Use,     // read it
    MoveOn,  // this route refuses: the next one is asked at once
    WaitOut, // a throttle: wait on this route, then ask the same page again
    Stop,    // the service cannot be reached: no route will answer
};

class CApiAnswerClass {
public:
    // requestAddress is what was asked for; sessionSent whether a login
    // session cookie went with the request. The shape alone decides the class
    // today (a login wall and a throttle look alike: the walker, which knows
    // whether the route already gave pages, tells them apart), so sessionSent
    // is not read; callers keep passing it for the day an answer needs it.
    static ApiAnswerKind Classify(const QString& requestAddress, const ST_APIRESPONSE& answer,
                                  bool sessionSent);

    static RouteAction ActionOf(ApiAnswerKind kind);

    // The case for the user, in the interface language; status completes the texts that name it.
    static QString Describe(ApiAnswerKind kind, int status = 0);
    // The same for an answer: a network failure in the network's own words
    // where it gave them (a refused certificate, a reset connection).
    static QString Describe(ApiAnswerKind kind, const ST_APIRESPONSE& answer);

    // Whether a request sent to this address ended at a login or security-check page.
    static bool IsLoginPage(const QString& address);
    // Whether the answer is the API's way of asking for a login.
    static bool AsksForLogin(const QByteArray& body);

    static bool IsNetworkFailure(ApiAnswerKind kind);
    static bool IsLoginKind(ApiAnswerKind kind) {
        return kind == ApiAnswerKind::LoginNeeded || kind == ApiAnswerKind::LoginWall ||
               kind == ApiAnswerKind::SessionExpired;
    }
    // Whether the answer refuses the query's id (rather than the route):
    // another id of the same operation may still answer.
    static bool RefusesQueryId(ApiAnswerKind kind) {
        return kind == ApiAnswerKind::QueryOutdated || kind == ApiAnswerKind::QueryFailed ||
               kind == ApiAnswerKind::FeedbackRequired;
    }
};
