// The listing of an account's kinds that come in one answer rather than in
// pages: its current stories, its highlights (one, or every one of its tray,
// their reels asked for five at a time) and its profile picture. The
// account's id comes from CAccountLookup; each kind's routes (KindRoutes.h)
// are asked in turn, every answer through CApiVerdict: a route that refuses
// hands on to the next at once. The reels tab and the tagged posts are paged
// and go through CFeedListing.
#pragma once

#include "sources/api/AccountLookup.h"
#include "sources/api/KindRoutes.h"
#include "sources/api/PostHandOff.h"

#include <QCoreApplication>

class CAccountIdCache;

class CKindListing {
    Q_DECLARE_TR_FUNCTIONS(CKindListing)

public:
    CKindListing(const CApiRequestSender& sender, CAccountIdCache* cache, ApiListedSink sink);

    void ListStories(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;
    void ListHighlights(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;
    void ListAvatar(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;

private:
    // What asking a table's routes in turn came to.
    template <typename Answer> struct ST_ASKED {
        std::optional<Answer> answer; // from the first route that gave one
        QStringList tried;            // the routes that did not, with their answers
        bool loginAsked = false;
        bool ended = false; // a stop, or no route can answer: listing says so
    };

    template <typename Answer>
    ST_ASKED<Answer> Ask(const QList<ST_KINDROUTE<Answer>>& routes, const ST_KINDINPUT& input,
                         ST_APILISTING& listing) const;
    // The account's id, or the listing's end when there is none.
    std::optional<QString> UserId(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;
    // The reels' pictures handed on; false when a stop ended it.
    bool HandOn(const QList<ST_STORYREEL>& reels, const ST_INSTAGRAMAPIALBUM& album,
                CPostHandOff& handOff, ST_APILISTING& listing) const;
    // The listing failed after these routes.
    template <typename Answer>
    void Fail(const ST_ASKED<Answer>& asked, ST_APILISTING& listing) const;

    const CApiRequestSender& sender_;
    ApiListedSink sink_;
    CAccountLookup lookup_;
};
