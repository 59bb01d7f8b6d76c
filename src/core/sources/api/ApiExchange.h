// One exchange with Instagram's web API as the readers see it: what is asked
// (a GET, or a POST of form fields) and what came back, including why nothing
// came back when the network failed.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct ST_APIREQUEST {
    QString address;
    QString referer;
    std::optional<QByteArray> form; // url-encoded form fields: sent as a POST
    QString fbLsd;                  // the home page's lsd token, sent as X-FB-LSD when set
    // A page (the home page, an account's page), asked as a browser
    // navigates to it: the site embeds its data only in pages asked so.
    bool navigation = false;
    QString friendlyName; // a GraphQL query's operation, sent as X-FB-Friendly-Name
    QString rootField;    // sent as X-Root-Field-Name when set
    QString docId;        // the query id the form carries, for its operation friendlyName
    // Sent to the app interface as the app does: this bearer token instead of
    // the cookies, and the app's headers. Never shown or kept.
    QByteArray appAuthorization;
};

// Why a request got no answer.
enum class NetFailure {
    None,
    ConnectionRefused, // nothing listens at the address
    HostUnknown,       // the host name could not be resolved
    TimedOut,          // connecting or reading took too long
    TooLarge,          // the body passed the page cap
    Other,             // any other network or TLS error, or a stop
};

struct ST_APIRESPONSE {
    bool arrived = false; // an answer arrived, whatever its status
    int status = 0;
    QByteArray body;                       // inflated
    QString finalAddress;                  // where followed redirects ended
    NetFailure failure = NetFailure::None; // when nothing arrived
    // When nothing arrived because a redirect led to no web address: where.
    QString refusedRedirect;
    // When nothing arrived: the network's own reason where it gave one
    // ("证书已过期（host）").
    QString failureText;
};

// Sends one request and waits for its answer.
using ApiRequestFetch = std::function<ST_APIRESPONSE(const ST_APIREQUEST& request)>;
