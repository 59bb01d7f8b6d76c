// Lists an Instagram account through the service's current web API: the
// account's id is found by the first lookup route that works, then its feed
// is read page by page through the feed routes in turn, and every picture
// handed on in listing order. A single post (a post or reel address) is read
// through the post routes. The routes and their order are the tables of
// ListingRoutes.h; what each answer means is decided by CApiAnswerClass.
// Pages are requested at a human pace.
#pragma once

#include "sources/ApiAnswerClass.h"
#include "sources/ApiExchange.h"
#include "sources/InstagramApiJson.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class CAccountIdCache;
class CListingRunMemory;
struct ST_FEEDROUTE;

// Query document ids of the site's own pages; the service retires them from
// time to time, so they are settings. The logged-out query has no working id
// known: empty skips it.
inline const QString kLoggedInQueryDocId = QStringLiteral("34579740524958711");
inline const QString kLoggedOutQueryDocId;
inline const QString kPostQueryDocId = QStringLiteral("27128499623469141");
// Cursors and page keys are the service's to choose; longer ones are refused
// rather than kept and sent back.
constexpr qsizetype kLongestCursor = 4096;
constexpr int kDefaultMaxPages = 20000;

struct ST_INSTAGRAMAPIALBUM {
    QString albumName;     // caption of posts without one
    QString accountName;   // the account's user name, or the numeric id its address named
    QString postCode;      // set for a post, reel or tv address: only that post is listed
    QString apiBase;       // scheme and host of the API, e.g. "https://www.instagram.com"
    bool loggedIn = false; // a login session for the API host is in the cookie jar
    bool videos = false;   // videos are listed too (their largest version)
    QString loggedInDocId = kLoggedInQueryDocId;
    QString loggedOutDocId = kLoggedOutQueryDocId;
    QString postDocId = kPostQueryDocId;
    int maxPages = kDefaultMaxPages; // feed pages of one listing at most
};

struct ST_APIPACING {
    std::chrono::milliseconds pageIntervalMin{6000}; // random pause between feed pages
    std::chrono::milliseconds pageIntervalMax{12000};
    std::chrono::milliseconds rateLimitFirstWait{30000}; // doubled after every further wait
    int rateLimitWaits = 4; // rate-limit answers waited out before the listing gives up
    std::chrono::milliseconds serverErrorFirstWait{5000}; // doubled after every further retry
    int serverErrorRetries = 1;                           // then the next route is asked
};

enum class ApiListingEnd {
    Finished,    // the last feed page was read
    CutShort,    // the service or the paging ended it early; reason says why
    Stopped,     // the stop check or a stop during a pause
    LoginNeeded, // only a logged-in user may list this account
    Failed,      // nothing more could be read; reason says why
};

struct ST_APILISTING {
    ApiListingEnd end = ApiListingEnd::Failed;
    int pictures = 0;     // pictures handed on
    int requests = 0;     // requests sent
    QString reason;       // for the user, for every end but Finished and Stopped
    QString coverAddress; // the account's profile picture, when learned
    QString ownerName;    // a post's owner
};

// One route asked once by the service check.
struct ST_ROUTEPROBE {
    QString route;       // the name the user reads
    bool lookup = false; // a lookup route (else a feed route)
    QString request;     // the address without its query; empty when not asked
    QString answer;      // the answer's class, for the user
    int posts = -1;      // posts on the first page; -1 for lookups and unasked routes
    bool worked = false; // a lookup found the id, a feed gave a readable page
    qint64 milliseconds = 0;
};

class CInstagramApiReader {
    Q_DECLARE_TR_FUNCTIONS(CInstagramApiReader)

public:
    // Sends one request.
    using RequestFetch = std::function<ST_APIRESPONSE(const ST_APIREQUEST& request)>;
    // Receives one picture (or video): its address and its caption.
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
    // Where found ids are kept between runs; none when unset.
    void SetIdCache(CAccountIdCache* cache) { cache_ = cache; }
    // What the run learned before this listing; unset, each listing starts afresh.
    void SetRunMemory(CListingRunMemory* memory) { memory_ = memory; }
    // Whether the API host's csrftoken is held; when it says no, the home
    // page that sets one is asked first. Unset, it is taken as held.
    void SetCsrfCheck(std::function<bool()> check) { hasCsrf_ = std::move(check); }

    // Lists the whole account, or the one post.
    ST_APILISTING ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const;
    // Asks every lookup route and the first page of every feed route that
    // applies once, without waits or retries, pausing at most a second
    // between requests; nothing is handed on.
    QList<ST_ROUTEPROBE> ProbeRoutes(const ST_INSTAGRAMAPIALBUM& album) const;

    // The API base without surrounding blanks and trailing slashes.
    static QString NormalizedBase(const QString& apiBase);
    static QString ProfileAddress(const QString& apiBase, const QString& accountName);
    static QString TopSearchAddress(const QString& apiBase, const QString& accountName);
    static QString FeedAddress(const QString& apiBase, const QString& userId, const QString& maxId);
    static QString UsernameFeedAddress(const QString& apiBase, const QString& userName,
                                       const QString& maxId);
    static QString QueryAddress(const QString& apiBase);
    // The GraphQL address of the site's own pages (the one that takes the page tokens).
    static QString WebQueryAddress(const QString& apiBase);
    static QString PostAddress(const QString& apiBase, const QString& postCode);
    static QString MediaInfoAddress(const QString& apiBase, const QString& mediaId);
    static QString RefererAddress(const QString& apiBase, const QString& accountName);
    // Where a user logs in to the service of this API base.
    static QString LoginAddress(const QString& apiBase);
    // The form of a GraphQL feed query: by user name (logged in) or by id;
    // with tokens, as the site's pages send it to WebQueryAddress.
    static QByteArray LoggedInQueryForm(const QString& docId, const QString& userName,
                                        const QString& after,
                                        const ST_PAGETOKENS* tokens = nullptr);
    static QByteArray PostQueryForm(const QString& docId, const QString& postCode,
                                    const ST_PAGETOKENS& tokens);
    static QByteArray LoggedOutQueryForm(const QString& docId, const QString& userId,
                                         const QString& after);

private:
    struct ST_SENT {
        ApiAnswerKind kind = ApiAnswerKind::Ok;
        ST_APIRESPONSE answer;
    };
    struct ST_ACCOUNT {
        QString userId; // empty when no lookup route found it
        bool isPrivate = false;
        bool fromCache = false;
        QStringList tried;        // the lookup routes that failed, with their answers
        bool allNotFound = false; // every lookup route that answered said 404
        bool loginAsked = false;  // a lookup route asked for a login
    };
    // What one listing has seen, so that paging which goes round in circles ends.
    struct ST_PAGING {
        QSet<QByteArray> cursors;  // a hash of every next-page cursor used
        QSet<QByteArray> requests; // a hash of every page request sent (address and form)
        QSet<QString> postKeys;    // every post handed on
        int pages = 0;
    };
    struct ST_ROUTERESULT {
        // Unavailable: the route could not be asked (its tokens are missing).
        enum {
            Finished,
            CutShort,
            Stopped,
            Refused,
            Unavailable,
            HandedOn,
            StaleId,
            Failed
        } end = Failed;
        ApiAnswerKind kind = ApiAnswerKind::Ok; // for Refused and Failed
        QString reason;
    };
    // The answers of this listing, so that two routes asking the same thing
    // (the lookup and the profile's posts) send one request.
    using AnswerMemo = QHash<QString, ST_SENT>;

    ST_APILISTING ReadPost(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;
    std::optional<ST_ACCOUNT> FindAccount(const ST_INSTAGRAMAPIALBUM& album, bool skipCache,
                                          AnswerMemo& memo, ST_APILISTING& listing) const;
    void ReadFeed(const ST_INSTAGRAMAPIALBUM& album, ST_ACCOUNT account, AnswerMemo& memo,
                  ST_APILISTING& listing) const;
    ST_ROUTERESULT ReadRoute(const ST_FEEDROUTE& route, const ST_INSTAGRAMAPIALBUM& album,
                             ST_ACCOUNT& account, AnswerMemo& memo, ST_PAGING& paging,
                             ST_APILISTING& listing) const;
    // Hands on the posts not listed yet; false when a stop ended it.
    bool HandOn(const ST_APIFEEDPAGE& page, const QString& albumName, ST_PAGING& paging,
                ST_APILISTING& listing, bool& anythingNew) const;
    // One request, waiting out rate limits (when asked) and retrying a server
    // error once; nothing when the listing was stopped.
    std::optional<ST_SENT> Send(const ST_APIREQUEST& request, bool sessionSent,
                                bool waitOutRateLimits, ST_APILISTING& listing) const;
    // Asks the home page when the run has not yet (or renew is set and it
    // was not renewed yet); false when a stop ended it.
    bool EnsureHomePage(const ST_INSTAGRAMAPIALBUM& album, bool renew,
                        ST_APILISTING& listing) const;
    // A route of the run's memory is skipped; true when it is, with a line said once.
    bool SkipsRefused(const QString& route, QStringList& tried) const;
    void RememberRefusal(const QString& route, ApiAnswerKind kind, const QString& answer) const;
    CListingRunMemory& Memory() const;
    bool PauseBetweenPages() const;
    bool Sleep(std::chrono::milliseconds duration) const;
    void ShowStatus(const QString& text) const;

    RequestFetch fetch_;
    PictureSink sink_;
    StopCheck stop_;
    Sleeper sleep_;
    StatusSink status_;
    ST_APIPACING pacing_;
    CAccountIdCache* cache_ = nullptr;
    CListingRunMemory* memory_ = nullptr;
    std::function<bool()> hasCsrf_;
    // The memory of one listing when the run keeps none.
    mutable std::shared_ptr<CListingRunMemory> ownMemory_;
};

// A hash of a cursor or request key: the paging guards keep this, not the text.
QByteArray PagingKey(QStringView text);

// The waited-th wait of a series that starts at first and doubles, bounded.
std::chrono::milliseconds GrowingWait(std::chrono::milliseconds first, int waited);

// The media id of a post's short code (the site's base-64 alphabet A-Z a-z
// 0-9 - _); empty when the code is not one.
QString MediaIdFromShortCode(const QString& code);
