#include "app/KestrelController.h"

#include "app/DownloadRun.h"
#include "app/ListJob.h"
#include "app/WebAddress.h"
#include "download/Naming.h"
#include "download/PictureList.h"
#include "settings/SettingsStore.h"

#include <system_error>

CKestrelController::CKestrelController(IKestrelView& view)
    : view_(view), pictures_(std::make_shared<CPictureList>()) {}

CKestrelController::~CKestrelController() {
    // Both threads must be joined before the members they use go away; destroying a std::thread
    // that is still joinable would also end the program.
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
    // An index outside the list gives an empty text, which the list button takes as "no notice".
    return index >= 0 && index < configItems_.size() ? configItems_.at(index) : QString();
}

// ---- settings ------------------------------------------------------------

SettingsBlock CKestrelController::Settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

bool CKestrelController::EditSettings(const std::function<void(SettingsBlock&)>& edit, bool save) {
    std::lock_guard lock(mutex_);
    // The callback runs with the mutex held, and the mutex is not recursive: an edit that calls
    // Settings() or another locking method of the controller would deadlock.
    edit(settings_);
    return !save || SaveSettingsFile(startupFolder_, settings_);
}

bool CKestrelController::SaveSettingsNow() {
    std::lock_guard lock(mutex_);
    return SaveSettingsFile(startupFolder_, settings_);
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
    // The reading above replaces the whole structure, so the overrides have to be applied again
    // each time. They too run under the mutex and must not call back into locking methods.
    if (extendedOverrides_)
        extendedOverrides_(extended_);
}

// ---- buttons and threads ---------------------------------------------------

bool CKestrelController::StartThread(std::thread& slot, std::function<void()> body,
                                     const char* name) {
    std::lock_guard lock(threadsMutex_);
    // The previous job of this kind has set its state to idle but may still be
    // ending, and its end may wait for the view (a question the window thread
    // answers). The caller may be that very thread, so the new job waits for
    // the old one itself, before it starts its work.
    auto previous = std::make_shared<std::thread>(std::move(slot));
    try {
        // The old handle is held through a shared pointer, so it is still within reach of the
        // catch block when the thread constructor throws and the lambda is gone.
        slot = std::thread([previous, body = std::move(body)] {
            if (previous->joinable())
                previous->join();
            body();
        });
        return true;
    } catch (const std::system_error&) {
        // Puts the old handle back for WaitForJobs to join; left in the shared pointer, a joinable
        // thread would be destroyed with it, which calls std::terminate.
        slot = std::move(*previous);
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
    if (comboSelection != SOURCE_INSTAGRAM) {
        // The notice of the configuration; the list job goes on either way.
        const QString notice = ConfigItem(2);
        if (!notice.isEmpty() && view_.AskYesNo(notice) && IsWebAddress(ConfigItem(3)))
            view_.OpenUrl(ConfigItem(3));
    }
    StartThread(
        listThread_, [this] { GetListFunc(); }, "GetListFunc");
}

void CKestrelController::OnDownloadClicked() {
    QList<int> chosen;
    {
        std::lock_guard lock(mutex_);
        chosen = selectedAlbums_;
    }
    ClickDownload(chosen);
}

void CKestrelController::ClickDownload(const QList<int>& chosenAlbums) {
    if (closing_)
        return;
    int expected = DOWNLOAD_IDLE;
    // Both the download button and the end of the list job come through here, so the same atomic
    // step keeps them from starting two runs.
    if (!downloadState_.compare_exchange_strong(expected, DOWNLOAD_RUNNING)) {
        // The state ends the listing and the flag keeps further pictures from starting. abortFlag_
        // stays untouched, as a plain stop does not cut running transfers.
        downloadState_ = DOWNLOAD_STOP_REQUESTED;
        stopFlag_ = true;
        return;
    }
    // The list is captured by value because the thread outlives the caller's copy.
    StartThread(
        downloadThread_, [this, chosenAlbums] { DownPicFunc(chosenAlbums); }, "DownPicFunc");
}

// ---- the jobs -------------------------------------------------------------------

void CKestrelController::GetListFunc() {
    CListJob(*this).Run();
}

int CKestrelController::ListAddress(const QString& address) {
    return CListJob(*this).ListAddress(address);
}

void CKestrelController::DownPicFunc(const QList<int>& chosenAlbums) {
    CDownloadRun(*this).Run(chosenAlbums);
}

void CKestrelController::RunDownloadOfAllAlbums() {
    QList<int> all;
    for (int i = 0; i < albums_.Count(); ++i)
        all.append(i);
    downloadState_ = DOWNLOAD_RUNNING;
    DownPicFunc(all);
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
    // Set before the joins, so that a list job that is just ending does not start a download. A
    // second call, such as the destructor's after an explicit one, finds empty slots and returns.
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
            // Moving the handle out empties the slot. Joining this newest thread is enough, since
            // each job joins its predecessor before its own work.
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
    return settings_.save[SOURCE_INSTAGRAM];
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
    // Changes the state only from running: a stop request (3) that came in meanwhile must not be
    // overwritten with 2.
    downloadState_.compare_exchange_strong(running, DOWNLOAD_ALBUM_LISTING_ENDED);
}

bool CKestrelController::KeepsArchive() const {
    // A list-only run downloads nothing, so it has nothing to record.
    return Extended().downloadArchive && (CurrentSaveSettings().options & OPT_LIST_ONLY) == 0;
}

void CKestrelController::SetProgressText(const QString& text) {
    // While the album downloads, its progress line carries the listed count.
    if (albumDownloading_ && IsListingProgressText(text))
        return;
    view_.SetProgressText(text);
}
