// What Instagram's own web pages carry when they are loaded as a browser
// navigates to them: the tokens the site's GraphQL requests send back (home
// page and account page alike), and on an account page the account itself
// and, to visitors who are not signed in, its first page of posts. Pages are
// read as text; a page loaded the wrong way is an empty shell and yields
// nothing.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The tokens a page hands out; each empty when the page lacks it or it is not
// plain enough to go into a header or a form.
struct ST_SITETOKENS {
    QString lsd;    // the form field lsd, also sent as X-FB-LSD
    QString fbDtsg; // fb_dtsg: only signed-in pages carry it
    QString av;     // the signed-in account's id as the form field av; "0" signed out

    bool HasLsd() const { return !lsd.isEmpty(); }
    bool IsSignedInComplete() const { return !lsd.isEmpty() && !fbDtsg.isEmpty(); }
};

// Every token of the page: the "LSD" and "DTSGInitialData" modules, the
// "IG_USER_EIMU" value, and the older "__eqmc" block for what those lack.
ST_SITETOKENS ReadSiteTokens(const QByteArray& page);

enum class AccountPageKind {
    Account,      // the page names the account
    NotAvailable, // the site's error page: missing, removed or withheld
    Unreadable,   // neither: a shell without data (loaded the wrong way, or a new layout)
};

struct ST_ACCOUNTPAGE {
    AccountPageKind kind = AccountPageKind::Unreadable;
    QString userId; // digits: the account's id, never the page's 17841… fbid
    bool isPrivate = false;
    std::optional<bool> viewerFollows; // when the page says (signed in)
    // The embedded first page of posts (edges, page_info) when the page has it.
    std::optional<QJsonObject> firstPosts;
};

// The account page of userName: its id from "page_logging" "profile_id" or
// from "xig_user_by_username" "pk", whether it is private, and the first
// posts of "polaris_ordered_timeline_connection" in its embedded JSON. An
// empty userName takes the page's account, whichever it is.
ST_ACCOUNTPAGE ReadAccountPage(const QByteArray& page, const QString& userName);

// The media item a post page carries to visitors, in the API's item shape:
// "xig_polaris_media", or the first of
// "xdt_api__v1__media__shortcode__web_info" "items"; nothing when the page
// embeds neither.
std::optional<QJsonObject> ReadPostPageMedia(const QByteArray& page);
