// The answers of Instagram's web API, read with a JSON parser: the account
// lookups, the feed pages of the REST feed and of the two GraphQL queries, and
// one post. Posts come in two shapes: the API's media items (REST feed,
// logged-in query, media info) and the older nodes (profile answer,
// logged-out query); both become the same posts.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct ST_APIPICTURE {
    QString address;
    QString caption; // the post's caption; empty when it has none
    QString mediaId; // the picture's own id (pk), when the answer gives it
};

// One post: its pictures (and videos, when asked for), carousel children in order.
struct ST_APIPOST {
    QString key; // what tells posts apart: code, pk or id
    QList<ST_APIPICTURE> pictures;
    QString id;          // pk, or id without its owner part
    QString code;        // the short code
    bool pinned = false; // pinned to the top of the account's grid
    qint64 takenAt = 0;  // seconds since 1970; 0 when the answer does not say
};

// A post a page gives without its media (the GraphQL tagged nodes carry
// neither videos nor all pictures): the post is asked for itself.
struct ST_LACKINGPOST {
    qsizetype index = 0; // of the post in the page
    QString mediaId;     // digits: for /api/v1/media/<id>/info/
    QString code;
};

struct ST_APIFEEDPAGE {
    QList<ST_APIPOST> posts; // in listing order
    bool moreAvailable = false;
    QString nextCursor;            // next_max_id or end_cursor
    QList<ST_LACKINGPOST> lacking; // posts to ask for themselves, in page order
    // The account the page belongs to, when the answer names it.
    QString ownerId; // digits only
    QString ownerName;
    bool isPrivate = false;
    // The visitor query's null connection: Instagram shows visitors no more.
    bool anonymousLimit = false;
};

// The home page's tokens that the site's own GraphQL requests carry.
struct ST_PAGETOKENS {
    QString lsd;    // also sent as X-FB-LSD
    QString fbDtsg; // fb_dtsg
    QString av;     // the signed-in user's id as the form field av; "0" or empty signed out

    bool IsComplete() const { return !lsd.isEmpty() && !fbDtsg.isEmpty(); }
};

struct ST_APIPROFILE {
    QString userId; // a whole positive number (IsAccountId); empty with refusedId
    // The answer's id when it was no whole positive number ("1e+300", "-3",
    // "abc"): the answer is then of no use, and says why.
    QString refusedId;
    bool isPrivate = false;
    // Whether the signed-in viewer follows the account, when the answer says.
    std::optional<bool> viewerFollows;
    QString coverAddress; // profile picture
    // The first posts, when the answer carries them (profile answer only).
    std::optional<ST_APIFEEDPAGE> firstPosts;
    int postCount = -1; // -1 unknown
};

struct ST_APIMEDIAINFO {
    QString ownerName;
    QString coverAddress; // the owner's profile picture
    ST_APIPOST post;
};

// The account of a web_profile_info answer; nothing when the answer is not
// JSON, names no account, or gives an id that is not a plain number (it
// becomes part of later request paths).
std::optional<ST_APIPROFILE> ParseApiProfile(const QByteArray& body, bool videos);

// The exact user name match of a topsearch answer.
std::optional<ST_APIPROFILE> ParseTopSearch(const QByteArray& body, const QString& userName);

// The account's id in its own web page: the "profile_id", or the "id" nearest
// to the account's "username" in the page's embedded JSON.
QString FindIdInAccountPage(const QByteArray& page, const QString& userName);

// One page of the REST feed (and of the username feed, which also names the
// account in its user node).
std::optional<ST_APIFEEDPAGE> ParseApiFeedPage(const QByteArray& body, bool videos);
// One page of the logged-in GraphQL query (media items in edges[].node).
std::optional<ST_APIFEEDPAGE> ParseLoggedInQueryPage(const QByteArray& body, bool videos);
// One page of the logged-out GraphQL query (older nodes).
std::optional<ST_APIFEEDPAGE> ParseLoggedOutQueryPage(const QByteArray& body, bool videos);
// One page of the visitor's posts query of November 2026
// (data.node.polaris_ordered_timeline_connection, media items); a null
// connection is a page marked anonymousLimit.
std::optional<ST_APIFEEDPAGE> ParseVisitorQueryPage(const QByteArray& body, bool videos);
// The account page loaded as a navigation: its id, whether it is private,
// and its embedded first posts when it carries them; nothing when the page
// does not name the account.
std::optional<ST_APIPROFILE> ParseAccountPage(const QByteArray& page, const QString& userName,
                                              bool videos);
// The answer of /api/v1/media/<id>/info/.
std::optional<ST_APIMEDIAINFO> ParseMediaInfo(const QByteArray& body, bool videos);
// The answer of the post query (the media info inside data).
std::optional<ST_APIMEDIAINFO> ParsePostQuery(const QByteArray& body, bool videos);

// The post page loaded as a navigation: the media it embeds for visitors.
std::optional<ST_APIMEDIAINFO> ParsePostPage(const QByteArray& page, bool videos);

// The lsd, fb_dtsg and av tokens of a page of the site (ReadSiteTokens).
ST_PAGETOKENS FindPageTokens(const QByteArray& page);

// Whether the text is a non-empty run of ASCII digits.
bool IsPlainNumber(const QString& text);
// Whether the text is an account's id: a whole positive number in digits,
// without leading zeros, that fits the service's 64-bit ids.
bool IsAccountId(const QString& text);
// Why an answer's account id was refused, naming it.
QString RefusedAccountIdText(const QString& id);

// One media item of the API's shape (a feed item, a story, a clip's media) as
// a post: its largest picture, or its largest video when videos are wanted.
ST_APIPOST ParseApiMediaItem(const QJsonObject& item, bool videos);
// Whether the signed-in viewer follows the account of this user object:
// "followed_by_viewer", or "friendship_status" "following"; nothing when
// the object says neither.
std::optional<bool> ViewerFollows(const QJsonObject& user);
// An id or cursor: they come as strings, occasionally as numbers; empty for
// anything else.
QString JsonIdText(const QJsonValue& value);
// The address of the entry with the most pixels (the first one when none
// gives its size); empty when no entry has a web address.
QString LargestVersion(const QJsonArray& entries, const QString& urlKey, const QString& widthKey,
                       const QString& heightKey);
