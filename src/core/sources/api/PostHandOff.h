// Hands the pictures of a listing's posts on in listing order, each post once:
// a route that takes over re-reads what an earlier one listed.
#pragma once

#include "sources/PictureFacts.h"
#include "sources/api/ApiAlbum.h"
#include "sources/api/ApiRequestSender.h"
#include "sources/api/InstagramApiJson.h"

#include <QSet>
#include <QString>

#include <functional>

// Receives one picture (or video): its address and its caption.
using ApiPictureSink = std::function<void(const QString& address, const QString& caption)>;
// The same with what is known of the picture: its post, its place there, the
// post's pinning and time.
using ApiListedSink = std::function<void(const QString& address, const QString& caption,
                                         const ST_PICTUREFACTS& facts)>;

class CPostHandOff {
public:
    CPostHandOff(ApiListedSink sink, ApiStopCheck stop);

    // Hands on the posts not listed yet, captioned with albumName when they
    // have no caption; anythingNew tells whether there was one. False when a
    // stop ended it.
    bool HandOn(const ST_APIFEEDPAGE& page, const QString& albumName, ST_APILISTING& listing,
                bool& anythingNew);
    // The posts handed on so far.
    qsizetype Listed() const { return postKeys_.size(); }

private:
    ApiListedSink sink_;
    ApiStopCheck stop_;
    QSet<QString> postKeys_;
};
