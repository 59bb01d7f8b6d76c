// The addresses of Instagram's web API, each built from the API base (scheme
// and host, e.g. "https://www.instagram.com") and what it names. The route
// tables build their requests from these.
#pragma once

#include "sources/api/ApiExchange.h"

#include <QString>
#include <QStringList>

// Posts asked for per feed page, in the addresses and the query forms alike.
constexpr int kApiPageSize = 12;

class CApiAddresses {
public:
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
    // The reels of stories or highlights: an account's id or "highlight:<n>" each.
    static QString ReelsMediaAddress(const QString& apiBase, const QStringList& reelIds);
    static QString RefererAddress(const QString& apiBase, const QString& accountName);
    // Where a user logs in to the service of this API base.
    static QString LoginAddress(const QString& apiBase);
};

// The page that hands out the tokens and the cookies the API asks for.
ST_APIREQUEST HomePageRequest(const QString& apiBase);

// The media id of a post's short code (the site's base-64 alphabet A-Z a-z
// 0-9 - _); empty when the code is not one.
QString MediaIdFromShortCode(const QString& code);
