// The answers that list an account's other media kinds for a signed-in user:
// the highlights tray, the reels of stories and highlights, the reels tab and
// the tagged posts, each in its REST shape and its GraphQL shape, and the
// profile picture wherever an account's user object stands. Items come in the
// API's item shape and become posts as the feed's do (largest version).
// Answers are read by their shape: the GraphQL readers take the connection
// they find under "data", whatever the field's current name.
#pragma once

#include "sources/api/InstagramApiJson.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One highlight of an account's tray.
struct ST_HIGHLIGHTENTRY {
    QString id; // digits only: the number of "highlight:<n>"
    QString title;
};

// The tray (REST "tray[]" or a GraphQL connection of highlight nodes), in
// the tray's order; entries whose id is not a highlight id are left out.
// Nothing when the answer is not a tray.
std::optional<QList<ST_HIGHLIGHTENTRY>> ParseHighlightsTray(const QByteArray& body);

// One reel: an account's current stories, or one highlight.
struct ST_STORYREEL {
    QString id;        // as the answer names it: the account id, or "highlight:<n>"
    QString title;     // a highlight's; empty for stories
    QString ownerName; // the account's name, when the answer gives it
    QList<ST_APIPOST> posts;
};

// The reels of a reels_media answer: REST "reels_media[]" (or the "reels"
// map), the GraphQL stories query's reels_media and the GraphQL highlights
// connection's nodes. Nothing when the answer is none of these.
std::optional<QList<ST_STORYREEL>> ParseReelsMedia(const QByteArray& body, bool videos);

// One page of the reels tab: REST clips/user ("items[].media",
// "paging_info") or the GraphQL reels-tab connection ("edges[].node.media").
std::optional<ST_APIFEEDPAGE> ParseReelsTabPage(const QByteArray& body, bool videos);

// One page of tagged posts: REST usertags ("items", "more_available",
// "next_max_id") or the GraphQL tagged connection, whose nodes may lack
// their media (ST_APIFEEDPAGE::lacking).
std::optional<ST_APIFEEDPAGE> ParseTaggedPage(const QByteArray& body, bool videos);

// The largest profile picture of the account userName that the answer
// carries (hd_profile_pic_url_info, hd_profile_pic_versions,
// profile_pic_url_hd, profile_pic_url) — in a JSON answer or in the JSON
// blocks of an account page. Only the user object of that name counts, so a
// page's signed-in viewer never stands in for the account. Empty when none.
QString FindAvatarAddress(const QByteArray& body, const QString& userName);
