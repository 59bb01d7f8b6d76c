#include "app/InstagramListing.h"

#include "app/ApiMarkerHost.h"
#include "download/Naming.h"
#include "download/NamingHost.h"
#include "download/PictureList.h"
#include "sources/AccountIdCache.h"
#include "sources/AlbumAddress.h"
#include "sources/InstagramReader.h"
#include "sources/LegacyPageFetch.h"
#include "sources/PostFilter.h"
#include "sources/api/InstagramApiFetch.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/ScriptFetch.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Either signal is enough, and a missing callback or flag counts as not ended.
bool Ended(const ST_ALBUMLISTINGINPUT& input) {
    return (input.listingEnded && input.listingEnded()) || (input.abort && input.abort->load());
}

// The user stopped the run, as opposed to the previous-run marker ending the
// listing, which leaves the album complete.
bool StoppedByUser(const ST_ALBUMLISTINGINPUT& input) {
    // With a flag at hand the callback is not asked, because it also answers true when the marker
    // ended the listing. Without a flag the two cannot be told apart, and any end counts as a
    // stop.
    if (input.abort)
        return input.abort->load();
    return input.listingEnded && input.listingEnded();
}

// Runs the legacy reader. In auto mode only the first page is read when it
// yields no picture, since the API then takes over.
ST_LEGACYLISTING ListLegacy(CNamingHost& host, CPictureList& pictures,
                            const ST_ALBUMLISTINGINPUT& input, bool firstPageDecides) {
    const ST_PERLISTRECORD row = host.AlbumRow(input.albumIndex);
    ST_INSTAGRAMREADER album;
    album.albumName = row.albumName;
    album.albumAddress = row.albumAddress;
    album.pictureMode = input.extended.instagramPictureMode;
    album.photoHost = input.extended.instagramPhotoHost;
    album.maxPages = input.extended.instagramMaxPages;

    int handed = 0;
    int pagesFetched = 0;
    bool handedOver = false; // auto mode: the API takes over after this page
    const CInstagramReader::PageFetch pageFetch = MakeLegacyPageFetch(input.abort);
    ST_PICTUREFACTS facts; // of the picture the reader is about to hand on
    CPostFilter filter(input.extended.postFilter);
    CInstagramReader reader(
        [&](const QString& address, QString& pageText, ST_PAGEFAILURE& failure) {
            if (firstPageDecides && pagesFetched > 0 && handed == 0) {
                handedOver = true;
                return false;
            }
            ++pagesFetched;
            return pageFetch(address, pageText, failure);
        },
        [&](const QString& address, const QString& caption) {
            ++handed; // filtered out or not, the page had pictures
            if (filter.Judge(facts) == PostVerdict::Take)
                AddPicture(host, pictures, address, caption, QString(), input.albumIndex, facts);
        },
        [&] { return filter.Ended() || Ended(input); });
    reader.SetFactsSink([&facts](const ST_PICTUREFACTS& told) { facts = told; });
    ST_LEGACYLISTING listing = reader.ReadInstagramMedia(album);
    if (handedOver)
        listing.end = LegacyListingEnd::Finished;
    return listing;
}

ST_APILISTING ListThroughApi(CNamingHost& host, CPictureList& pictures,
                             const ST_ALBUMLISTINGINPUT& input) {
    const ST_PERLISTRECORD row = host.AlbumRow(input.albumIndex);
    const ExtendedSettings& extended = input.extended;
    ST_INSTAGRAMAPIALBUM album;
    album.albumName = row.albumName;
    album.kind = row.kind;
    if (row.kind == AlbumKind::Post) {
        album.postCode = row.albumKey;
        album.accountName = row.albumName;
    } else {
        album.accountName = row.albumKey;
    }
    if (row.kind == AlbumKind::Highlight) {
        album.highlightId = row.albumKey;
        album.accountName.clear();
    }
    TakeApiSettings(extended, album);

    CApiMarkerHost markerHost(host);
    ST_PICTUREFACTS facts; // of the picture the reader is about to hand on
    CPostFilter filter(input.extended.postFilter,
                       ListsNewestFirst(row.kind) ? PostOrder::NewestFirst : PostOrder::AnyOrder);
    const std::atomic<bool>* abort = input.abort;
    const std::function<bool()> listingEnded = input.listingEnded;
    CInstagramApiReader reader(
        MakeInstagramApiFetch(abort),
        [&](const QString& address, const QString& caption) {
            if (filter.Judge(facts) != PostVerdict::Take)
                return;
            markerHost.SetCurrentAddress(address);
            AddPicture(markerHost, pictures, address, caption, QString(), input.albumIndex, facts);
        },
        [&filter, listingEnded, abort] {
            return filter.Ended() || (listingEnded && listingEnded()) || (abort && abort->load());
        });
    reader.SetFactsSink([&facts](const ST_PICTUREFACTS& told) { facts = told; });
    reader.SetPacing(ApiPacingFrom(extended));
    reader.SetStatusSink([&host](const QString& text) { host.SetProgressText(text); });
    CAccountIdCache cache(extended.idCachePath);
    reader.SetIdCache(&cache);
    reader.SetRunMemory(input.runMemory);
    reader.SetScriptFetch(MakeScriptFetch(abort));
    const QString apiBase = album.apiBase;
    reader.SetCsrfCheck([apiBase] { return HasCsrfToken(apiBase); });
    ST_APILISTING listing = reader.ReadInstagramApi(album);
    // Said once a run: every album finds the same file.
    if (const QString problem = cache.Problem();
        !problem.isEmpty() && input.runMemory && !input.runMemory->idCacheProblemTold) {
        input.runMemory->idCacheProblemTold = true;
        host.SetProgressText(problem);
    }
    return listing;
}

// How the web API's end reads as the album's outcome.
void TakeApiEnd(const ST_APILISTING& listing, bool stoppedByUser, ST_ALBUMLISTING& result) {
    // The visitor's limit cuts the album short: a login lists the rest.
    result.loginNeeded = listing.end == ApiListingEnd::LoginNeeded || listing.loginWouldHelp;
    result.coverAddress = listing.coverAddress;
    result.reason = listing.reason;
    switch (listing.end) {
    case ApiListingEnd::Finished:
        result.outcome = ListingOutcome::Complete;
        result.reason.clear();
        break;
    case ApiListingEnd::Stopped:
        result.outcome = stoppedByUser ? ListingOutcome::Stopped : ListingOutcome::Complete;
        result.reason.clear();
        break;
    case ApiListingEnd::CutShort:
        result.outcome = ListingOutcome::CutShort;
        break;
    case ApiListingEnd::LoginNeeded:
    case ApiListingEnd::Failed:
        // What was listed before the failure stays listed: the album is
        // incomplete. A page too large fails it whatever came before.
        result.outcome = result.pictures > 0 && listing.endKind != ApiAnswerKind::TooLarge
                             ? ListingOutcome::CutShort
                             : ListingOutcome::Failed;
        break;
    }
}

void TakeLegacyEnd(const ST_LEGACYLISTING& listing, bool stoppedByUser, ST_ALBUMLISTING& result) {
    result.reason = listing.reason;
    switch (listing.end) {
    case LegacyListingEnd::Finished:
        result.outcome = ListingOutcome::Complete;
        break;
    case LegacyListingEnd::Stopped:
        result.outcome = stoppedByUser ? ListingOutcome::Stopped : ListingOutcome::Complete;
        break;
    case LegacyListingEnd::CutShort:
        result.outcome = ListingOutcome::CutShort;
        break;
    case LegacyListingEnd::FetchFailed:
        // A page too large fails the album whatever came before; any other
        // failure after listed pages cuts it short.
        result.outcome =
            listing.pages > 1 && listing.pictures > 0 && listing.endKind != ApiAnswerKind::TooLarge
                ? ListingOutcome::CutShort
                : ListingOutcome::Failed;
        break;
    }
}

} // namespace

void TakeApiSettings(const ExtendedSettings& extended, ST_INSTAGRAMAPIALBUM& album) {
    album.apiBase = extended.instagramApiAddress;
    album.loggedIn = HasInstagramSession(album.apiBase);
    album.appBase = AppInterfaceAddress(extended);
    TakeAppSession(album);
    album.videos = extended.instagramDownloadVideos;
    album.loggedInDocId = extended.loggedInQueryDocId;
    album.loggedOutDocId = extended.loggedOutQueryDocId;
    album.postDocId = extended.postQueryDocId;
    album.highlightsTrayDocId = extended.highlightsTrayQueryDocId;
    album.highlightsDocId = extended.highlightsQueryDocId;
    album.storiesDocId = extended.storiesQueryDocId;
    album.reelsTabDocId = extended.reelsTabQueryDocId;
    album.taggedDocId = extended.taggedQueryDocId;
    album.staticHost = extended.instagramStaticHost;
    album.queryIdCachePath = extended.queryIdCachePath;
    album.maxPages = extended.instagramMaxPages;
}

ST_APIPACING ApiPacingFrom(const ExtendedSettings& extended) {
    ST_APIPACING pacing;
    // The settings file reads them within 0..kLongestPauseSec; the bounds
    // stay for settings made in code.
    const int lowest = std::clamp(extended.pageIntervalMinSec, 0, kLongestPauseSec);
    const int highest = std::clamp(extended.pageIntervalMaxSec, lowest, kLongestPauseSec);
    pacing.pageIntervalMin = std::chrono::seconds(lowest);
    pacing.pageIntervalMax = std::chrono::seconds(highest);
    pacing.rateLimitFirstWait =
        std::chrono::seconds(std::clamp(extended.rateLimitWaitSec, 0, kLongestPauseSec));
    return pacing;
}

QString InstagramLoginMessage() {
    return QCoreApplication::translate(
        "InstagramListing",
        "Instagram 需要登录后才能获取这个账号的图片。"
        "请先通过菜单“<登录>”中的“Instagram”登录，登录成功后关闭登录窗口，再重新下载。");
}

ST_ALBUMLISTING ListInstagramAlbum(CNamingHost& host, CPictureList& pictures,
                                   const ST_ALBUMLISTINGINPUT& input) {
    ST_ALBUMLISTING result;
    QString legacyFailure; // auto mode: why the legacy pages failed, if they did
    const int method = input.extended.instagramListMethod;
    const ST_PERLISTRECORD row = host.AlbumRow(input.albumIndex);
    if (!IsListedKind(row.kind)) {
        result.outcome = ListingOutcome::Failed;
        result.reason = UnsupportedAddressText(row.albumAddress);
        return result;
    }
    // A single post exists only in the web API.
    // Only an account's posts have legacy pages.
    const bool post = row.kind != AlbumKind::Account;
    if (method != LIST_METHOD_API && !post) {
        const bool automatic = method != LIST_METHOD_LEGACY;
        const ST_LEGACYLISTING legacy = ListLegacy(host, pictures, input, automatic);
        result.pictures = legacy.pictures;
        TakeLegacyEnd(legacy, StoppedByUser(input), result);
        if (!automatic || result.pictures > 0 || Ended(input))
            return result;
        if (legacy.end == LegacyListingEnd::FetchFailed)
            legacyFailure = legacy.reason;
    }
    result = ST_ALBUMLISTING();
    result.usedApi = true;
    const ST_APILISTING listing = ListThroughApi(host, pictures, input);
    result.pictures = listing.pictures;
    TakeApiEnd(listing, StoppedByUser(input), result);
    // Both readers failed: say what each met.
    if (result.outcome == ListingOutcome::Failed && !legacyFailure.isEmpty() &&
        legacyFailure != result.reason)
        result.reason =
            QCoreApplication::translate("InstagramListing", "旧版页面：%1；网页接口：%2")
                .arg(legacyFailure, result.reason);
    return result;
}
