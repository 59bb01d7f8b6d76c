// Lists an Instagram account through the service's current web API: the
// account is looked up by name, then its feed is read page by page and every
// picture handed on in listing order. Pages are requested at a human pace, and
// a service that asks to slow down or to log in ends the listing politely.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

struct ST_APIRESPONSE {
    bool arrived = false; // an answer arrived, whatever its status
    int status = 0;
    QByteArray body;      // inflated
    QString finalAddress; // where followed redirects ended
};

struct ST_INSTAGRAMAPIALBUM {
    QString albumName;     // caption of posts without one
    QString accountName;   // the account's user name
    QString apiBase;       // scheme and host of the API, e.g. "https://www.instagram.com"
    bool loggedIn = false; // a login session for the API host is in the cookie jar
};

struct ST_APIPACING {
    std::chrono::milliseconds pageIntervalMin{6000}; // random pause between feed pages
    std::chrono::milliseconds pageIntervalMax{12000};
    std::chrono::milliseconds rateLimitFirstWait{30000}; // doubled after every further 429
    int rateLimitWaits = 4; // 429 answers waited out before the listing gives up
};

enum class ApiListingEnd {
    Finished,    // the last feed page was read
    Stopped,     // the stop check or a stop during a pause
    LoginNeeded, // only a logged-in user may list this account
    RateLimited, // the service kept asking to slow down
    Failed,      // no answer, an unexpected status or answer, an unknown account
};

struct ST_APILISTING {
    ApiListingEnd end = ApiListingEnd::Failed;
    int pictures = 0; // pictures handed on
    int requests = 0; // requests sent
};

class CInstagramApiReader {
public:
    // Sends one GET to address with that Referer.
    using RequestFetch =
        std::function<ST_APIRESPONSE(const QString& address, const QString& referer)>;
    // Receives one picture: its address and its caption.
    using PictureSink = std::function<void(const QString& address, const QString& caption)>;
    // Asked after every picture and before every request; true ends the listing.
    using StopCheck = std::function<bool()>;
    // Waits; false when a stop ended the wait early.
    using Sleeper = std::function<bool(std::chrono::milliseconds)>;
    // Shows what the listing waits for.
    using StatusSink = std::function<void(const QString& text)>;

    CInstagramApiReader(RequestFetch fetch, PictureSink sink, StopCheck stop);

    void SetPacing(const ST_APIPACING& pacing) { pacing_ = pacing; }
    // Unless set, pauses end early when the stop check turns true.
    void SetSleeper(Sleeper sleeper) { sleep_ = std::move(sleeper); }
    void SetStatusSink(StatusSink status) { status_ = std::move(status); }

    // Lists the whole account.
    ST_APILISTING ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const;

    // The API base without surrounding blanks and trailing slashes.
    static QString NormalizedBase(const QString& apiBase);
    static QString ProfileAddress(const QString& apiBase, const QString& accountName);
    static QString FeedAddress(const QString& apiBase, const QString& userId, const QString& maxId);
    static QString RefererAddress(const QString& apiBase, const QString& accountName);
    // Where a user logs in to the service of this API base.
    static QString LoginAddress(const QString& apiBase);
    // Whether a request that ended at this address was sent to a login or
    // security-check page instead of its answer.
    static bool IsLoginPage(const QString& address);

private:
    // One request, waiting out rate limits. False when the listing must end;
    // listing.end then says why.
    bool Request(const QString& address, const QString& referer, ST_APILISTING& listing,
                 ST_APIRESPONSE& answer) const;
    bool PauseBetweenPages() const;
    bool Sleep(std::chrono::milliseconds duration) const;
    void ShowStatus(const QString& text) const;

    RequestFetch fetch_;
    PictureSink sink_;
    StopCheck stop_;
    Sleeper sleep_;
    StatusSink status_;
    ST_APIPACING pacing_;
};
