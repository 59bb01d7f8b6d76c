/*
 * Turns one album's settings into one listing or one route check. Both entry points build a sender
 * first, then make sure of the csrftoken, and only then ask for anything else. The sender carries
 * the fetch, the stop check, the pacing and the run's memory, so the listing classes receive it
 * instead of those parts. The album's kind picks the listing class, and the outcome comes back in
 * a listing record that is passed along by reference.
 */
#include "sources/api/InstagramApiReader.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/FeedListing.h"
#include "sources/api/KindListing.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/PostListing.h"

#include <QCoreApplication>
#include <QUrl>

CInstagramApiReader::CInstagramApiReader(RequestFetch fetch, PictureSink sink, StopCheck stop)
    : fetch_(std::move(fetch)), sink_(std::move(sink)), stop_(std::move(stop)) {}

CApiRequestSender CInstagramApiReader::Sender(const ST_INSTAGRAMAPIALBUM& album) const {
    // Without a run memory, each call replaces the previous one with a fresh memory. It is kept in
    // a member so that it lives on after this function returns.
    if (!memory_)
        ownMemory_ = std::make_shared<CListingRunMemory>();
    CListingRunMemory& memory = memory_ ? *memory_ : *ownMemory_;
    // Filled once per memory: a later album that shares the memory keeps the query ids set up by
    // the first, even if its own settings differ. The cache is stored beside the ids because they
    // hold only a raw pointer to it.
    if (!memory.queryIds) {
        QHash<QString, QString> settings;
        for (const auto& [operation, id] :
             {std::pair{kSignedInPostsOperation, album.loggedInDocId},
              std::pair{kSignedOutPostsOperation, album.loggedOutDocId},
              std::pair{kPostOperation, album.postDocId},
              std::pair{kHighlightsTrayOperation, album.highlightsTrayDocId},
              std::pair{kHighlightsOperation, album.highlightsDocId},
              std::pair{kStoriesOperation, album.storiesDocId},
              std::pair{kReelsTabOperation, album.reelsTabDocId},
              std::pair{kTaggedOperation, album.taggedDocId}})
            if (!id.isEmpty())
                settings.insert(operation, id);
        memory.queryIdCache = std::make_shared<CQueryIdCache>(album.queryIdCachePath);
        memory.queryIds = std::make_shared<CQueryIds>(settings, memory.queryIdCache.get());
    }
    CApiRequestSender sender(fetch_, stop_, sleep_, status_, pacing_, memory);
    if (scriptFetch_) {
        // The authority includes a port when the base address gives one.
        QStringList hosts{QUrl(CApiAddresses::NormalizedBase(album.apiBase)).authority()};
        if (!album.staticHost.isEmpty())
            hosts.append(album.staticHost);
        sender.SetSiteScripts(scriptFetch_, hosts);
    }
    return sender;
}

bool CInstagramApiReader::EnsureCsrfToken(const CApiRequestSender& sender,
                                          const ST_INSTAGRAMAPIALBUM& album,
                                          ST_APILISTING& listing) const {
    // Without a csrftoken the API refuses; the home page hands one out.
    return !hasCsrf_ || hasCsrf_() || sender.EnsureHomePage(album, false, listing);
}

QString KindLoginMessage() {
    return QCoreApplication::translate(
        "InstagramApiReader", "需要先登录 Instagram 才能下载快拍、精选、Reels 和被标记的帖子");
}

ST_APILISTING CInstagramApiReader::ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const {
    const CApiRequestSender sender = Sender(album);
    ST_APILISTING listing;
    // Checked before the csrf step, so a listing that cannot succeed without a login sends no
    // request.
    if (KindNeedsLogin(album.kind) && !album.loggedIn) {
        listing.end = ApiListingEnd::LoginNeeded;
        listing.reason = KindLoginMessage();
        return listing;
    }
    if (!EnsureCsrfToken(sender, album, listing))
        return listing;
    // The facts go out first because the picture sink takes only address and caption; a receiver
    // pairs the two calls by their order.
    const ApiListedSink listed = [this](const QString& address, const QString& caption,
                                        const ST_PICTUREFACTS& facts) {
        if (facts_)
            facts_(facts);
        sink_(address, caption);
    };
    const CKindListing kinds(sender, cache_, listed);
    // Any kind not named here falls to the feed listing.
    if (album.kind == AlbumKind::Post)
        CPostListing(sender, listed).ListPost(album, listing);
    else if (album.kind == AlbumKind::Stories)
        kinds.ListStories(album, listing);
    else if (album.kind == AlbumKind::Highlight || album.kind == AlbumKind::Highlights)
        kinds.ListHighlights(album, listing);
    else if (album.kind == AlbumKind::Avatar)
        kinds.ListAvatar(album, listing);
    else
        CFeedListing(sender, cache_, listed).ListAccount(album, listing);
    return listing;
}

QList<ST_ROUTEPROBE> CInstagramApiReader::ProbeRoutes(const ST_INSTAGRAMAPIALBUM& album,
                                                      const CServiceProbe::RowSink& rowDone) const {
    const CApiRequestSender sender = Sender(album);
    ST_APILISTING listing; // counts requests only
    if (!EnsureCsrfToken(sender, album, listing))
        return {};
    return CServiceProbe(sender).Probe(album, rowDone);
}
