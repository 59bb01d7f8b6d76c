#include "sources/api/InstagramApiReader.h"

#include "sources/api/FeedListing.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/PostListing.h"

CInstagramApiReader::CInstagramApiReader(RequestFetch fetch, PictureSink sink, StopCheck stop)
    : fetch_(std::move(fetch)), sink_(std::move(sink)), stop_(std::move(stop)) {}

CApiRequestSender CInstagramApiReader::Sender() const {
    if (!memory_)
        ownMemory_ = std::make_shared<CListingRunMemory>();
    return CApiRequestSender(fetch_, stop_, sleep_, status_, pacing_,
                             memory_ ? *memory_ : *ownMemory_);
}

bool CInstagramApiReader::EnsureCsrfToken(const CApiRequestSender& sender,
                                          const ST_INSTAGRAMAPIALBUM& album,
                                          ST_APILISTING& listing) const {
    // Without a csrftoken the API refuses; the home page hands one out.
    return !hasCsrf_ || hasCsrf_() || sender.EnsureHomePage(album, false, listing);
}

ST_APILISTING CInstagramApiReader::ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const {
    const CApiRequestSender sender = Sender();
    ST_APILISTING listing;
    if (!EnsureCsrfToken(sender, album, listing))
        return listing;
    const ApiListedSink listed = [this](const QString& address, const QString& caption,
                                        const ST_PICTUREFACTS& facts) {
        if (facts_)
            facts_(facts);
        sink_(address, caption);
    };
    if (album.kind == AlbumKind::Post)
        CPostListing(sender, listed).ListPost(album, listing);
    else
        CFeedListing(sender, cache_, listed).ListAccount(album, listing);
    return listing;
}

QList<ST_ROUTEPROBE> CInstagramApiReader::ProbeRoutes(const ST_INSTAGRAMAPIALBUM& album,
                                                      const CServiceProbe::RowSink& rowDone) const {
    const CApiRequestSender sender = Sender();
    ST_APILISTING listing; // counts requests only
    if (!EnsureCsrfToken(sender, album, listing))
        return {};
    return CServiceProbe(sender).Probe(album, rowDone);
}
