// The account lookup: the lookup routes in the order of their table, until
// one gives the account's id. A lookup that finds nothing does not end the
// listing: the feed routes that name the account by its user name need no id.
// Next: CFeedListing reads the account's posts.
#pragma once

#include "sources/api/ApiAlbum.h"
#include "sources/api/ApiRequestSender.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class CAccountIdCache;

struct ST_APIACCOUNT {
    QString userId; // empty when no lookup route found it
    bool isPrivate = false;
    std::optional<bool> viewerFollows; // when the lookup's answer says
    bool fromCache = false;
    QStringList tried;        // the lookup routes that failed, with their answers
    bool allNotFound = false; // every lookup route that answered said 404
    bool loginAsked = false;  // a lookup route asked for a login
};

// The answers of one listing by address, so that two routes asking the same
// thing (the lookup and the profile's posts) send one request.
using ApiAnswerMemo = QHash<QString, ST_SENTREQUEST>;

// Whether the account is private and the signed-in viewer, who is not the
// account itself, is known not to follow it: its stories, highlights, reels
// and tagged posts are closed to this session.
bool IsClosedToViewer(const ST_APIACCOUNT& account, const ST_INSTAGRAMAPIALBUM& album);
// What the user reads then.
QString ClosedAccountText(const QString& accountName);

class CAccountLookup {
public:
    // cache, when set, gives and keeps ids between runs.
    CAccountLookup(const CApiRequestSender& sender, CAccountIdCache* cache);

    // Nothing when the listing ended (stopped, or the service unreachable:
    // listing says so); else the account, with or without its id.
    std::optional<ST_APIACCOUNT> Find(const ST_INSTAGRAMAPIALBUM& album, bool skipCache,
                                      ApiAnswerMemo& memo, ST_APILISTING& listing) const;
    // As Find, for what is closed to those who do not follow a private
    // account: an id from the cache says nothing of that, so the account is
    // looked up anew; the cached id stands when no route finds it.
    std::optional<ST_APIACCOUNT> FindWithFollowing(const ST_INSTAGRAMAPIALBUM& album,
                                                   ApiAnswerMemo& memo,
                                                   ST_APILISTING& listing) const;

private:
    const CApiRequestSender& sender_;
    CAccountIdCache* cache_;
};
