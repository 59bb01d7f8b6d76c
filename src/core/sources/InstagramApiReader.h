// Lists an Instagram account through the service's current web API: the
// account's id is found by the first of several ways that works, then its
// feed is read page by page through the first feed that answers, and every
// picture handed on in listing order. A single post (a post or reel address)
// is read through the media info answer. Pages are requested at a human pace;
// what each answer means is decided by CApiAnswerClass.
#pragma once

#include "sources/ApiAnswerClass.h"
#include "sources/ApiExchange.h"
#include "sources/InstagramApiJson.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class CAccountIdCache;

// Query document ids of the site's own pages; the service retires them from
// time to time, so they are settings.
inline const QString kLoggedInQueryDocId = QStringLiteral("7898261790222653");
inline const QString kLoggedOutQueryDocId = QStringLiteral("7950326061742207");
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
    int maxPages = kDefaultMaxPages; // feed pages of one listing at most
};

struct ST_APIPACING {
    std::chrono::milliseconds pageIntervalMin{6000}; // random pause between feed pages
    std::chrono::milliseconds pageIntervalMax{12000};
    std::chrono::milliseconds rateLimitFirstWait{30000}; // doubled after every further wait
    int rateLimitWaits = 4; // rate-limit answers waited out before the listing gives up
    std::chrono::milliseconds serverErrorFirstWait{5000}; // doubled after every further retry
    int serverErrorRetries = 3;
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
    QString reason;       // plain Chinese, for every end but Finished and Stopped
    QString coverAddress; // the account's profile picture, when learned
    QString ownerName;    // a post's owner
};

class CInstagramApiReader {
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

    // Lists the whole account, or the one post.
    ST_APILISTING ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const;

    // The API base without surrounding blanks and trailing slashes.
    static QString NormalizedBase(const QString& apiBase);
    static QString ProfileAddress(const QString& apiBase, const QString& accountName);
    static QString TopSearchAddress(const QString& apiBase, const QString& accountName);
    static QString FeedAddress(const QString& apiBase, const QString& userId, const QString& maxId);
    static QString QueryAddress(const QString& apiBase);
    static QString MediaInfoAddress(const QString& apiBase, const QString& mediaId);
    static QString RefererAddress(const QString& apiBase, const QString& accountName);
    // Where a user logs in to the service of this API base.
    static QString LoginAddress(const QString& apiBase);
    // The form of a GraphQL feed query: by user name (logged in) or by id.
    static QByteArray LoggedInQueryForm(const QString& docId, const QString& userName,
                                        const QString& after);
    static QByteArray LoggedOutQueryForm(const QString& docId, const QString& userId,
                                         const QString& after);

private:
    enum class FeedWay { Rest, LoggedInQuery, LoggedOutQuery };
    struct ST_SENT {
        ApiAnswerKind kind = ApiAnswerKind::Ok;
        ST_APIRESPONSE answer;
    };
    struct ST_ACCOUNT {
        QString userId;
        bool isPrivate = false;
        std::optional<ST_APIFEEDPAGE> firstPosts; // from the profile answer
        int postCount = -1;
    };
    // What one listing has seen, so that paging which goes round in circles ends.
    struct ST_PAGING {
        QSet<QString> cursors;  // every next-page cursor used
        QSet<QString> requests; // every page request sent (address and form)
        QSet<QString> postKeys; // every post handed on
        int pages = 0;
    };
    struct ST_WAYRESULT {
        enum { Finished, CutShort, Stopped, Unusable, Failed } end = Failed;
        ApiAnswerKind kind = ApiAnswerKind::Ok; // for Unusable and Failed
        QString reason;
    };

    ST_APILISTING ReadPost(const ST_INSTAGRAMAPIALBUM& album) const;
    std::optional<ST_ACCOUNT> FindAccount(const ST_INSTAGRAMAPIALBUM& album,
                                          ST_APILISTING& listing) const;
    void ReadFeed(const ST_INSTAGRAMAPIALBUM& album, const ST_ACCOUNT& account,
                  ST_APILISTING& listing) const;
    ST_WAYRESULT ReadWay(FeedWay way, const ST_INSTAGRAMAPIALBUM& album, const QString& userId,
                         QString cursor, ST_PAGING& paging, ST_APILISTING& listing) const;
    // Hands on the posts not listed yet; false when a stop ended it.
    bool HandOn(const ST_APIFEEDPAGE& page, const QString& albumName, ST_PAGING& paging,
                ST_APILISTING& listing, bool& anythingNew) const;
    // One request, waiting out rate limits (when asked) and retrying server
    // errors; nothing when the listing was stopped.
    std::optional<ST_SENT> Send(const ST_APIREQUEST& request, bool sessionSent,
                                bool waitOutRateLimits, ST_APILISTING& listing) const;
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
};

// The media id of a post's short code (the site's base-64 alphabet A-Z a-z
// 0-9 - _); empty when the code is not one.
QString MediaIdFromShortCode(const QString& code);
