// The listing of a single post (a post, reel or tv address): the post routes
// in the order of their table until one gives the post, whose pictures are
// then handed on.
#pragma once

#include "sources/api/ApiRequestSender.h"
#include "sources/api/PostHandOff.h"

#include <QCoreApplication>

class CPostListing {
    Q_DECLARE_TR_FUNCTIONS(CPostListing)

public:
    CPostListing(const CApiRequestSender& sender, ApiListedSink sink);

    void ListPost(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const;

private:
    const CApiRequestSender& sender_;
    ApiListedSink sink_;
};
