// What one listing of the web API is asked to list, and what it ended with.
#pragma once

#include "sources/AlbumKind.h"
#include "sources/api/ApiAnswerClass.h"
#include "sources/api/QueryDefaults.h"

#include <QString>

struct ST_INSTAGRAMAPIALBUM {
    QString albumName;   // caption of posts without one
    QString accountName; // the account's user name, or the numeric id its address named
    AlbumKind kind = AlbumKind::Account; // the row's kind
    QString postCode;                    // for a post: its short code
    QString apiBase;     // scheme and host of the API, e.g. "https://www.instagram.com"
    QString highlightId; // digits: for a highlight's own address, only that highlight
    QString appBase;     // scheme and host of the app interface, e.g. "https://i.instagram.com"
    // The session's cookies for the app interface's bearer token (never shown).
    QString dsUserId;
    QString sessionId;
    bool loggedIn = false; // a login session for the API host is in the cookie jar
    bool videos = false;   // videos are listed too (their largest version)
    // Query ids the user set; empty: the ids read from the site, kept from
    // earlier runs, or built in (QueryIds.h decides).
    QString loggedInDocId;
    QString loggedOutDocId;
    QString postDocId;
    QString highlightsTrayDocId;
    QString highlightsDocId;
    QString storiesDocId;
    QString reelsTabDocId;
    QString taggedDocId;
    QString staticHost;              // the site's scripts' host (the API's own host counts too)
    QString queryIdCachePath;        // where ids read from the site are kept; empty: nowhere
    int maxPages = kDefaultMaxPages; // feed pages of one listing at most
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
    int pictures = 0; // pictures handed on
    int requests = 0; // requests sent
    QString reason;   // for the user, for every end but Finished and Stopped
    // The class of the answer that failed the listing (Ok when no answer did).
    ApiAnswerKind endKind = ApiAnswerKind::Ok;
    QString coverAddress;        // the account's profile picture, when learned
    QString ownerName;           // a post's owner
    bool loginWouldHelp = false; // cut short where a login would list more
};
