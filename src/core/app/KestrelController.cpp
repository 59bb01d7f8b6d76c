#include "app/KestrelController.h"

#include "app/SettingsStore.h"
#include "download/DownloadMonitor.h"
#include "download/DownloadWorker.h"
#include "download/Naming.h"
#include "download/PictureList.h"
#include "download/PostProcessing.h"
#include "download/PreviousMarker.h"
#include "sources/InstagramAccount.h"
#include "sources/InstagramReader.h"
#include "sources/LegacyPageFetch.h"
#include "util/FileHelpers.h"
#include "util/HiddenTexts.h"

#include <QDateTime>
#include <QDir>

#include <system_error>

namespace {

QString NativeSeparator() {
    return QString(QDir::separator());
}

qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

bool IsWebAddress(const QString& text) {
    return text.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
}

} // namespace

CKestrelController::CKestrelController(IKestrelView& view)
    : view_(view), pictures_(std::make_shared<CPictureList>()) {}

CKestrelController::~CKestrelController() {
    Shutdown();
}

// ---- start-up and inputs -------------------------------------------------

bool CKestrelController::LoadSettings(const QString& startupFolder) {
    std::lock_guard lock(mutex_);
    startupFolder_ = startupFolder;
    return ::LoadSettings(startupFolder_, settings_);
}

QString CKestrelController::StartupFolder() const {
    std::lock_guard lock(mutex_);
    return startupFolder_;
}

void CKestrelController::SetReady() {
    ready_ = true;
}
bool CKestrelController::IsReady() const {
    return ready_.load();
}

void CKestrelController::SetAddressText(const QString& text) {
    std::lock_guard lock(mutex_);
    addressText_ = text;
}

QString CKestrelController::AddressText() const {
    std::lock_guard lock(mutex_);
    return addressText_;
}

void CKestrelController::SetSavePathText(const QString& text) {
    std::lock_guard lock(mutex_);
    savePathText_ = text;
}

QString CKestrelController::SavePathText() const {
    std::lock_guard lock(mutex_);
    return savePathText_;
}

void CKestrelController::SetSelectedAlbums(const QList<int>& albumIndexes) {
    std::lock_guard lock(mutex_);
    selectedAlbums_ = albumIndexes;
}

void CKestrelController::SetSourceComboSelection(int index) {
    std::lock_guard lock(mutex_);
    sourceComboSelection_ = index;
}

void CKestrelController::SetConfigItems(const QStringList& items) {
    std::lock_guard lock(mutex_);
    configItems_ = items;
}

QString CKestrelController::ConfigItem(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < configItems_.size() ? configItems_.at(index) : QString();
}

// ---- settings ------------------------------------------------------------

SettingsBlock CKestrelController::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void CKestrelController::EditSettings(const std::function<void(SettingsBlock&)>& edit, bool save) {
    std::lock_guard lock(mutex_);
    edit(settings_);
    if (save)
        SaveSettingsFile(startupFolder_, settings_);
}

bool CKestrelController::AddSavePathHistory(const QString& path) {
    std::lock_guard lock(mutex_);
    if (!AddHistory(HISTORY_SAVE_PATH, settings_, path))
        return false;
    SaveSettingsFile(startupFolder_, settings_);
    return true;
}

ExtendedSettings CKestrelController::Extended() const {
    std::lock_guard lock(mutex_);
    return extended_;
}

void CKestrelController::SetExtendedOverrides(std::function<void(ExtendedSettings&)> overrides) {
    std::lock_guard lock(mutex_);
    extendedOverrides_ = std::move(overrides);
}

void CKestrelController::RefreshExtendedSettings() {
    std::lock_guard lock(mutex_);
    extended_ = ::ReadExtendedSettings(startupFolder_);
    if (extendedOverrides_)
        extendedOverrides_(extended_);
}

// ---- buttons and threads ---------------------------------------------------

bool CKestrelController::StartThread(std::thread& slot, void (CKestrelController::*body)(),
                                     const char* name) {
    std::lock_guard lock(threadsMutex_);
    // The previous job of this kind has set its state to idle and is ending.
    if (slot.joinable())
        slot.join();
    try {
        slot = std::thread([this, body] { (this->*body)(); });
        return true;
    } catch (const std::system_error&) {
        view_.ShowMessage(QStringLiteral("Create thread:%1 failed.").arg(QLatin1StringView(name)));
        return false;
    }
}

void CKestrelController::OnGetListClicked() {
    if (!ready_ || closing_)
        return;
    int expected = LIST_IDLE;
    if (!listState_.compare_exchange_strong(expected, LIST_RUNNING)) {
        listState_ = LIST_STOP_REQUESTED;
        return;
    }
    albums_.ClearAlbums();
    view_.AlbumsCleared();
    int comboSelection;
    {
        std::lock_guard lock(mutex_);
        comboSelection = sourceComboSelection_;
    }
    if (comboSelection != INSTAGRAM_SOURCE) {
        // The notice of the configuration; the list job goes on either way.
        const QString notice = ConfigItem(2);
        if (!notice.isEmpty() && view_.AskYesNo(notice) && IsWebAddress(ConfigItem(3)))
            view_.OpenUrl(ConfigItem(3));
    }
    StartThread(listThread_, &CKestrelController::GetListFunc, "GetListFunc");
}

void CKestrelController::OnDownloadClicked() {
    if (closing_)
        return;
    int expected = DOWNLOAD_IDLE;
    if (!downloadState_.compare_exchange_strong(expected, DOWNLOAD_RUNNING)) {
        downloadState_ = DOWNLOAD_STOP_REQUESTED;
        stopFlag_ = true;
        return;
    }
    StartThread(downloadThread_, &CKestrelController::DownPicFunc, "DownPicFunc");
}

// ---- the list job ------------------------------------------------------------

int CKestrelController::ListAddress(const QString& address) {
    const QString text = address.trimmed();
    // https addresses are as good as http ones.
    if (!IsWebAddress(text)) {
        view_.ShowMessage(DecodeHiddenText(HiddenText::ListNeedsAddress));
        return albums_.Count();
    }
    AddInstagramAccount(CutInstagramAccountName(text));
    return albums_.Count();
}

bool CKestrelController::AddInstagramAccount(const QString& account) {
    {
        std::lock_guard lock(mutex_);
        listFolder1_.clear();
    }
    if (!ready_)
        return false;
    const ST_PERLISTRECORD record =
        MakeInstagramAccountRecord(account, Extended().instagramWebHost);
    const int count = albums_.AddAlbum(record);
    view_.AlbumAdded(count - 1, albums_.At(count - 1));
    return true;
}

void CKestrelController::GetListFunc() {
    RefreshExtendedSettings();
    {
        std::lock_guard lock(mutex_);
        listFolder1_.clear();
        listFolder2_.clear();
    }
    const QString text = AddressText().trimmed();
    if (text.isEmpty()) {
        view_.ShowMessage(DecodeHiddenText(HiddenText::ListNeedsAddress));
        listState_ = LIST_IDLE;
        return;
    }
    listState_ = LIST_RUNNING;
    view_.BeginListUI();
    const int before = albums_.Count();
    const int count = ListAddress(text);
    const bool startDownload = count > before;

    const QString countText = QString::number(count);
    view_.SetAlbumGroupText(QStringLiteral("相册列表(共%1个)").arg(countText));
    view_.SetStatusText(QStringLiteral("获取相册列表完成，共%1个").arg(countText));
    listState_ = LIST_IDLE;
    view_.EndListUI(count > 0);
    if (count <= 0 || closing_)
        return;

    const QString address = AddressText().trimmed();
    bool added;
    {
        std::lock_guard lock(mutex_);
        added = AddHistory(HISTORY_ADDRESS, settings_, address);
        if (added)
            SaveSettingsFile(startupFolder_, settings_);
    }
    if (added)
        view_.AddressHistoryAdded(address);
    if (startDownload) {
        QList<int> all;
        for (int i = 0; i < count; ++i)
            all.append(i);
        SetSelectedAlbums(all);
        view_.AllAlbumsSelected();
        OnDownloadClicked();
    }
}

// ---- the download run ----------------------------------------------------------

bool CKestrelController::PrepareSavePath(QString& savePath) {
    savePath = SavePathText().trimmed();
    if (savePath.isEmpty()) {
        view_.ShowMessage(QStringLiteral("请先设置保存路径"));
        return false;
    }
    if (!savePath.endsWith(NativeSeparator()) && !savePath.endsWith(QLatin1Char('/')))
        savePath += NativeSeparator();
    {
        std::lock_guard lock(mutex_);
        savePath += listFolder1_ + listFolder2_;
    }
    QString failedFolder;
    if (!MakeFolders(savePath, &failedFolder)) {
        view_.ShowMessage(failedFolder);
        view_.ShowMessage(QStringLiteral("请检测设置的保存路径是否有误"));
        return false;
    }
    SetFolderTimes(savePath, Now());
    return true;
}

void CKestrelController::RunDownloadOfAllAlbums() {
    QList<int> all;
    for (int i = 0; i < albums_.Count(); ++i)
        all.append(i);
    SetSelectedAlbums(all);
    downloadState_ = DOWNLOAD_RUNNING;
    DownPicFunc();
}

void CKestrelController::DownPicFunc() {
    ST_RUNSTATS stats;
    RefreshExtendedSettings();
    QString savePath;
    if (!PrepareSavePath(savePath)) {
        // Back to idle, so that the button starts the next run.
        stats.savePathFailed = true;
        {
            std::lock_guard lock(mutex_);
            lastRun_ = stats;
        }
        downloadState_ = DOWNLOAD_IDLE;
        return;
    }
    downloadState_ = DOWNLOAD_RUNNING;
    stopFlag_ = false;
    view_.BeginDownloadUI();

    QList<int> chosen;
    {
        std::lock_guard lock(mutex_);
        for (int index : std::as_const(selectedAlbums_)) {
            if (index >= 0 && index < albums_.Count())
                chosen.append(index);
        }
        pictures_ = std::make_shared<CPictureList>();
        pictures_->SetFolder(savePath);
    }
    albums_.SetChosenCount(static_cast<int>(chosen.size()));
    stats.albums = static_cast<int>(chosen.size());
    stats.folder = savePath;
    if (chosen.isEmpty())
        view_.ShowMessage(DecodeHiddenText(HiddenText::DownloadNoAlbum));

    for (qsizetype i = 0; i < chosen.size() && downloadState_ != DOWNLOAD_STOP_REQUESTED; ++i) {
        int listingEnded = DOWNLOAD_ALBUM_LISTING_ENDED;
        downloadState_.compare_exchange_strong(listingEnded, DOWNLOAD_RUNNING);
        view_.SetStatusText(QStringLiteral("正在下载第%1/%2个图集").arg(i + 1).arg(chosen.size()));
        view_.SetProgressText(QStringLiteral("......"));
        auto pictures = std::make_shared<CPictureList>();
        pictures->SetFolder(savePath);
        {
            std::lock_guard lock(mutex_);
            pictures_ = pictures;
        }
        ListAlbum(chosen.at(i), *pictures);
        stats.folder = pictures->Folder();
        if (pictures->Count() > 0 && downloadState_ != DOWNLOAD_STOP_REQUESTED)
            DownloadAlbum(chosen.at(i), stats);
    }
    stats.stopped = downloadState_ == DOWNLOAD_STOP_REQUESTED;
    {
        std::lock_guard lock(mutex_);
        lastRun_ = stats;
    }

    downloadState_ = DOWNLOAD_IDLE;
    view_.EndDownloadUI();
    if (stats.listed > 0 && (CurrentSaveSettings().options & OPT_OPEN_FOLDER))
        view_.OpenFolder(stats.folder);
    if (!closing_ && view_.AskYesNo(DecodeHiddenText(HiddenText::DownloadClosingQuestion)) &&
        IsWebAddress(ConfigItem(3)))
        view_.OpenUrl(ConfigItem(3));
}

void CKestrelController::ListAlbum(int albumIndex, CPictureList& pictures) {
    const ST_PERLISTRECORD row = albums_.At(albumIndex);
    const ExtendedSettings extended = Extended();
    ST_INSTAGRAMREADER album;
    album.albumName = row.albumName;
    album.albumAddress = row.albumAddress;
    album.pictureMode = extended.instagramPictureMode;
    album.photoHost = extended.instagramPhotoHost;
    const CInstagramReader reader(
        MakeLegacyPageFetch(&abortFlag_),
        [&](const QString& address, const QString& caption) {
            AddPicture(*this, pictures, address, caption, QString(), albumIndex);
        },
        [this] {
            const int state = downloadState_.load();
            return state == DOWNLOAD_ALBUM_LISTING_ENDED || state == DOWNLOAD_STOP_REQUESTED;
        });
    reader.ReadInstagramMedia(album);
}

void CKestrelController::DownloadAlbum(int albumIndex, ST_RUNSTATS& stats) {
    std::shared_ptr<CPictureList> pictures;
    {
        std::lock_guard lock(mutex_);
        pictures = pictures_;
    }
    const ST_PERLISTRECORD row = albums_.At(albumIndex);
    const SaveSettings naming = CurrentSaveSettings();
    const int count = pictures->Count();
    stats.listed += count;
    if (naming.options & OPT_LIST_ONLY) {
        const QString path = pictures->Folder() + row.albumName + QStringLiteral(".lst");
        if (WriteDownloadList(path, *pictures))
            ++stats.listFiles;
        else
            ++stats.listFilesFailed;
        return;
    }

    view_.SetProgressText(QStringLiteral("已开始下载图片"));
    ST_DOWNLOADPARAMS params;
    {
        std::lock_guard lock(mutex_);
        const DownSettings& down = settings_.down[INSTAGRAM_SOURCE];
        params.minKB = down.minSizeKB;
        params.maxKB = down.maxSizeKB;
        params.threads = down.threads;
        params.timeoutSec = down.timeoutSec;
    }
    const QString folder = pictures->Folder();
    const CDownloadMonitor monitor(
        [&](int index) {
            return DownloadWorkerFunc(pictures->At(index), folder, params, &abortFlag_);
        },
        [this](const QString& text) { view_.SetProgressText(text); }, stopFlag_);
    monitorRunning_ = true;
    const qint64 started = Now();
    const ST_DOWNLOADTOTALS totals = monitor.DownloadMonitorFunc(count, params.threads);
    monitorRunning_ = false;
    view_.AlbumDownloadEnded(Now() - started, count);
    stats.written += totals.written;
    stats.failed += count - totals.written;

    if (downloadState_ != DOWNLOAD_STOP_REQUESTED)
        WritePreviousMarker(pictures->Address(0), folder);
    if (naming.options & OPT_FIX_FORMAT)
        FixPictureFormat(*pictures);
    if (naming.options & OPT_FIX_ORDER)
        FixPictureOrder(*pictures, Now());
}

QString CKestrelController::CurrentPictureFolder() const {
    std::lock_guard lock(mutex_);
    return pictures_->Folder();
}

ST_RUNSTATS CKestrelController::LastRunStats() const {
    std::lock_guard lock(mutex_);
    return lastRun_;
}

// ---- stopping ------------------------------------------------------------------

void CKestrelController::AbortTransfers() {
    abortFlag_ = true;
}

void CKestrelController::Shutdown() {
    closing_ = true;
    if (listState_ != LIST_IDLE)
        listState_ = LIST_STOP_REQUESTED;
    if (downloadState_ != DOWNLOAD_IDLE) {
        downloadState_ = DOWNLOAD_STOP_REQUESTED;
        stopFlag_ = true;
    }
    abortFlag_ = true;
    WaitForJobs();
}

void CKestrelController::WaitForJobs() {
    // The list job may start the download job as it ends: join it first, and
    // never while holding the lock that starting a job takes.
    for (std::thread* slot : {&listThread_, &downloadThread_}) {
        std::thread job;
        {
            std::lock_guard lock(threadsMutex_);
            job = std::move(*slot);
        }
        if (job.joinable())
            job.join();
    }
}

// ---- what the naming step asks --------------------------------------------------

SaveSettings CKestrelController::CurrentSaveSettings() const {
    std::lock_guard lock(mutex_);
    return settings_.save[INSTAGRAM_SOURCE];
}

ST_PERLISTRECORD CKestrelController::AlbumRow(int albumIndex) const {
    return albums_.At(albumIndex);
}
int CKestrelController::AlbumCount() const {
    return albums_.Count();
}
int CKestrelController::ChosenAlbumCount() const {
    return albums_.ChosenCount();
}

QString CKestrelController::ListFolder1() const {
    std::lock_guard lock(mutex_);
    return listFolder1_;
}

QString CKestrelController::PreviousMarker() const {
    std::lock_guard lock(mutex_);
    return previousMarker_;
}

void CKestrelController::SetPreviousMarker(const QString& marker) {
    std::lock_guard lock(mutex_);
    previousMarker_ = marker;
}

void CKestrelController::EndAlbumListing() {
    int running = DOWNLOAD_RUNNING;
    downloadState_.compare_exchange_strong(running, DOWNLOAD_ALBUM_LISTING_ENDED);
}

void CKestrelController::SetProgressText(const QString& text) {
    view_.SetProgressText(text);
}
