#include "app/InstagramListing.h"

#include "app/ApiMarkerHost.h"
#include "download/Naming.h"
#include "download/NamingHost.h"
#include "download/PictureList.h"
#include "sources/InstagramApiFetch.h"
#include "sources/InstagramReader.h"
#include "sources/LegacyPageFetch.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// No setting may turn a page pause into hours.
constexpr int kLongestPageIntervalSec = 600;

// The account of an album row: the last segment of its account page address.
QString AccountNameOf(const ST_PERLISTRECORD& row) {
    return row.albumAddress.section(u'/', -1);
}

// Runs the legacy reader. In auto mode only the first page is read when it
// yields no picture, since the API then takes over. Returns the pictures handed on.
int ListLegacy(CNamingHost& host, CPictureList& pictures, const ST_ALBUMLISTINGINPUT& input,
               bool firstPageDecides) {
    const ST_PERLISTRECORD row = host.AlbumRow(input.albumIndex);
    ST_INSTAGRAMREADER album;
    album.albumName = row.albumName;
    album.albumAddress = row.albumAddress;
    album.pictureMode = input.extended.instagramPictureMode;
    album.photoHost = input.extended.instagramPhotoHost;

    int handed = 0;
    int pagesFetched = 0;
    const CInstagramReader::PageFetch pageFetch = MakeLegacyPageFetch(input.abort);
    const CInstagramReader reader(
        [&](const QString& address, QString& pageText) {
            if (firstPageDecides && pagesFetched > 0 && handed == 0)
                return false;
            ++pagesFetched;
            return pageFetch(address, pageText);
        },
        [&](const QString& address, const QString& caption) {
            ++handed;
            AddPicture(host, pictures, address, caption, QString(), input.albumIndex);
        },
        input.listingEnded);
    reader.ReadInstagramMedia(album);
    return handed;
}

ST_APILISTING ListThroughApi(CNamingHost& host, CPictureList& pictures,
                             const ST_ALBUMLISTINGINPUT& input) {
    const ST_PERLISTRECORD row = host.AlbumRow(input.albumIndex);
    ST_INSTAGRAMAPIALBUM album;
    album.albumName = row.albumName;
    album.accountName = AccountNameOf(row);
    album.apiBase = input.extended.instagramApiAddress;
    album.loggedIn = HasInstagramSession(album.apiBase);

    CApiMarkerHost markerHost(host);
    const std::atomic<bool>* abort = input.abort;
    const std::function<bool()> listingEnded = input.listingEnded;
    CInstagramApiReader reader(
        MakeInstagramApiFetch(abort),
        [&](const QString& address, const QString& caption) {
            markerHost.SetCurrentAddress(address);
            AddPicture(markerHost, pictures, address, caption, QString(), input.albumIndex);
        },
        [listingEnded, abort] {
            return (listingEnded && listingEnded()) || (abort && abort->load());
        });
    reader.SetPacing(ApiPacingFrom(input.extended));
    reader.SetStatusSink([&host](const QString& text) { host.SetProgressText(text); });
    return reader.ReadInstagramApi(album);
}

// How the web API's listing ended, as the run reports it.
void SetApiOutcome(ST_ALBUMLISTING& result, ApiListingEnd end) {
    switch (end) {
    case ApiListingEnd::Finished:
        result.outcome = ListingOutcome::Complete;
        return;
    case ApiListingEnd::Stopped:
        result.outcome = ListingOutcome::Stopped;
        return;
    case ApiListingEnd::LoginNeeded:
        result.reason = u"需要登录后才能获取"_s;
        break;
    case ApiListingEnd::RateLimited:
        result.reason = u"请求过于频繁，Instagram 暂时不再回答"_s;
        break;
    case ApiListingEnd::Failed:
        result.reason = u"未能获取图片列表（无法连接或回答无法识别）"_s;
        break;
    }
    result.outcome = result.pictures > 0 ? ListingOutcome::CutShort : ListingOutcome::Failed;
}

} // namespace

ST_APIPACING ApiPacingFrom(const ExtendedSettings& extended) {
    ST_APIPACING pacing;
    const int lowest = std::clamp(extended.pageIntervalMinSec, 0, kLongestPageIntervalSec);
    const int highest = std::clamp(extended.pageIntervalMaxSec, lowest, kLongestPageIntervalSec);
    pacing.pageIntervalMin = std::chrono::seconds(lowest);
    pacing.pageIntervalMax = std::chrono::seconds(highest);
    return pacing;
}

QString InstagramLoginMessage() {
    return u"Instagram 需要登录后才能获取这个账号的图片。"
           "请先通过菜单“<登录>”中的“Instagram”登录，登录成功后关闭登录窗口，再重新下载。"_s;
}

ST_ALBUMLISTING ListInstagramAlbum(CNamingHost& host, CPictureList& pictures,
                                   const ST_ALBUMLISTINGINPUT& input) {
    ST_ALBUMLISTING result;
    const int method = input.extended.instagramListMethod;
    if (method != LIST_METHOD_API) {
        const bool automatic = method != LIST_METHOD_LEGACY;
        result.pictures = ListLegacy(host, pictures, input, automatic);
        const bool ended =
            (input.listingEnded && input.listingEnded()) || (input.abort && input.abort->load());
        if (!automatic || result.pictures > 0 || ended)
            return result;
    }
    result.usedApi = true;
    const ST_APILISTING listing = ListThroughApi(host, pictures, input);
    result.pictures += listing.pictures;
    result.loginNeeded = listing.end == ApiListingEnd::LoginNeeded;
    SetApiOutcome(result, listing.end);
    return result;
}
