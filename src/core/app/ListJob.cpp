// The list job: turns the typed address into album rows and starts the download.
#include "app/ListJob.h"

#include "app/InstagramListing.h"
#include "app/KestrelController.h"

#include "net/CookieJar.h"
#include "settings/SettingsStore.h"
#include "sources/AlbumAddress.h"
#include "sources/InstagramAccount.h"
#include "sources/KindAlbumNames.h"
#include "sources/api/ApiAddresses.h"
#include "sources/api/InstagramApiFetch.h"
#include "sources/api/InstagramApiJson.h"
#include "sources/api/KindRoutes.h"
#include "util/HiddenTexts.h"

#include <QCoreApplication>

namespace {

constexpr qsizetype ALBUM_NAME_SHOWN_MAX = 80;

// The account that posted the post: one media info request, no waiting. The
// listing asks again and says what went wrong; the row is then named after
// the code.
QString PostOwner(const ExtendedSettings& extended, const QString& code,
                  const std::atomic<bool>* abort) {
    const QString mediaId = MediaIdFromShortCode(code);
    if (mediaId.isEmpty())
        return {};
    const QString base = CApiAddresses::NormalizedBase(extended.instagramApiAddress);
    const ST_APIRESPONSE answer =
        MakeInstagramApiFetch(abort)({CApiAddresses::MediaInfoAddress(base, mediaId),
                                      base + u"/p/" + code + u'/', std::nullopt});
    if (!answer.arrived || answer.status < 200 || answer.status >= 300)
        return {};
    const std::optional<ST_APIMEDIAINFO> info = ParseMediaInfo(answer.body, false);
    return info ? info->ownerName : QString();
}

// The row of one highlight, named "<account> 精选 <title>" from one
// reels_media request of each route that needs no page tokens (the web's,
// then the app interface's), no waiting. Signed out the listing ends at once
// and says why; an answer without the reel leaves the row named after its
// number (the listing asks again and says what went wrong).
ST_PERLISTRECORD HighlightRecord(const ExtendedSettings& extended, const QString& id,
                                 const std::atomic<bool>* abort) {
    ST_PERLISTRECORD record =
        MakeInstagramAlbumRecord(AlbumKind::Highlight, id, extended.instagramWebHost);
    ST_INSTAGRAMAPIALBUM album;
    album.kind = AlbumKind::Highlight;
    album.highlightId = id;
    TakeApiSettings(extended, album);
    const QString reelId = u"highlight:" + id;
    const CInstagramApiReader::RequestFetch fetch = MakeInstagramApiFetch(abort);
    for (const ST_REELROUTE& route : HighlightReelRoutes()) {
        if (!route.applies(album) || route.needsTokens || (abort && abort->load()))
            continue;
        const ST_APIRESPONSE answer = fetch(route.request({album, {}, {reelId}, {}, nullptr}));
        if (!answer.arrived || answer.status < 200 || answer.status >= 300)
            continue;
        for (const ST_STORYREEL& reel :
             route.read(answer.body, album).value_or(QList<ST_STORYREEL>())) {
            if (reel.id == reelId && !reel.ownerName.isEmpty()) {
                const QString title = reel.title.trimmed();
                record.albumName = KindAlbumName(AlbumKind::Highlight, reel.ownerName,
                                                 title.isEmpty() ? id : title);
                return record;
            }
        }
    }
    return record;
}

} // namespace

int CListJob::ListAddress(const QString& address) {
    const QString text = address.trimmed();
    const ExtendedSettings extended = controller_.Extended();
    // The album's kind is decided here, once; the row keeps it.
    const ST_ALBUMADDRESS read = ReadAlbumAddress(text, extended.instagramWebHost);
    switch (read.reading) {
    case AddressReading::NoAddress:
        controller_.view_.ShowMessage(DecodeHiddenText(HiddenText::ListNeedsAddress));
        return controller_.albums_.Count();
    case AddressReading::InvalidPost:
        controller_.view_.ShowMessage(QCoreApplication::translate("ListJob", "帖子地址无效"));
        return controller_.albums_.Count();
    case AddressReading::OtherSite:
    case AddressReading::SitePage:
        controller_.view_.ShowMessage(AddressRefusalText(read, text));
        return controller_.albums_.Count();
    case AddressReading::Album:
        break;
    }
    const QString& webHost = extended.instagramWebHost;
    if (read.kind == AlbumKind::Post) {
        const QString owner = PostOwner(extended, read.key, &controller_.abortFlag_);
        AddInstagramAccount(
            MakeInstagramPostRecord(read.key, owner.isEmpty() ? read.key : owner, webHost));
    } else if (read.kind == AlbumKind::Highlight) {
        AddInstagramAccount(HighlightRecord(extended, read.key, &controller_.abortFlag_));
    } else if (read.kind == AlbumKind::Account) {
        // An account brings in the kinds chosen, each a row of its own.
        for (const IncludedKind kind : AllIncludedKinds()) {
            if (extended.includedKinds.testFlag(kind))
                AddInstagramAccount(MakeInstagramAlbumRecord(AlbumKindOf(kind), read.key, webHost));
        }
    } else {
        AddInstagramAccount(MakeInstagramAlbumRecord(read.kind, read.key, webHost));
    }
    return controller_.albums_.Count();
}

bool CListJob::AddInstagramAccount(const ST_PERLISTRECORD& record) {
    {
        std::lock_guard lock(controller_.mutex_);
        controller_.listFolder1_.clear();
    }
    if (!controller_.ready_)
        return false;
    const int count = controller_.albums_.AddAlbum(record);
    // The album list shows at most 80 characters of a name, and the download
    // uses the name as shown.
    const QString name = controller_.albums_.At(count - 1).albumName;
    if (name.size() > ALBUM_NAME_SHOWN_MAX)
        controller_.albums_.SetAlbumName(count - 1, name.left(ALBUM_NAME_SHOWN_MAX));
    controller_.view_.AlbumAdded(count - 1, controller_.albums_.At(count - 1));
    return true;
}

void CListJob::Run() {
    controller_.RefreshExtendedSettings();
    {
        std::lock_guard lock(controller_.mutex_);
        controller_.listFolder1_.clear();
        controller_.listFolder2_.clear();
    }
    const QString text = controller_.AddressText().trimmed();
    if (text.isEmpty()) {
        controller_.view_.ShowMessage(DecodeHiddenText(HiddenText::ListNeedsAddress));
        controller_.listState_ = LIST_IDLE;
        return;
    }
    controller_.listState_ = LIST_RUNNING;
    controller_.view_.BeginListUI();
    controller_.view_.SetAlbumGroupText(QCoreApplication::translate("ListJob", "相册列表"));
    controller_.view_.SetStatusText(
        QCoreApplication::translate("ListJob", "正在获取相册列表，请稍等..."));
    controller_.view_.SetProgressText(QString());
    const int before = controller_.albums_.Count();
    const int count = ListAddress(text);
    const bool startDownload = count > before;

    const QString countText = QString::number(count);
    controller_.view_.SetAlbumGroupText(
        QCoreApplication::translate("ListJob", "相册列表(共%1个)").arg(countText));
    controller_.view_.SetStatusText(
        QCoreApplication::translate("ListJob", "获取相册列表完成，共%1个").arg(countText));
    controller_.listState_ = LIST_IDLE;
    controller_.view_.EndListUI(count > 0);
    if (count <= 0 || controller_.closing_)
        return;

    const QString address = controller_.AddressText().trimmed();
    bool added;
    {
        std::lock_guard lock(controller_.mutex_);
        added = AddHistory(HISTORY_ADDRESS, controller_.settings_, address);
        if (added)
            SaveSettingsFile(controller_.startupFolder_, controller_.settings_);
    }
    if (added)
        controller_.view_.AddressHistoryAdded(address);
    if (startDownload) {
        QList<int> all;
        for (int i = 0; i < count; ++i)
            all.append(i);
        // The run gets the list itself: the view's selection may still be
        // catching up with the album list that was cleared before. The
        // selection is recorded too, for a later click of the button.
        controller_.SetSelectedAlbums(all);
        controller_.view_.AllAlbumsSelected();
        controller_.ClickDownload(all);
    }
}
