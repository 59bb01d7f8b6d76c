// The listing of a whole account: its id from the account lookup, then the
// feed routes in the order of their table, each paged by CFeedRoutePager. A
// route that refuses hands the listing to the next one at once; posts already
// listed are not listed twice. When every route asked says "please wait", the
// service throttles us as a whole, and the round is waited out like a 429.
#pragma once

#include "sources/api/AccountLookup.h"
#include "sources/api/PostHandOff.h"

#include <QCoreApplication>

class CAccountIdCache;

class CFeedListing {
    Q_DECLARE_TR_FUNCTIONS(CFeedListing)

public:
    // cache, when set, gives and keeps ids between runs.
    CFeedListing(const CApiRequestSender& sender, CAccountIdCache* cache, ApiListedSink sink);

    void ListAccount(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;

private:
    void ReadFeed(const ST_INSTAGRAMAPIALBUM& album, ST_APIACCOUNT account, ApiAnswerMemo& memo,
                  ST_APILISTING& listing) const;

    const CApiRequestSender& sender_;
    CAccountIdCache* cache_;
    ApiListedSink sink_;
    CAccountLookup lookup_;
};
