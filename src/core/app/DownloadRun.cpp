// The download run: lists every chosen album, downloads its pictures with the
// worker pool and runs the steps after the download.
#include "app/KestrelController.h"

#include "app/InstagramListing.h"
#include "app/WebAddress.h"
#include "download/DownloadMonitor.h"
#include "download/DownloadWorker.h"
#include "download/PictureList.h"
#include "download/PostProcessing.h"
#include "download/PreviousMarker.h"
#include "util/FileHelpers.h"
#include "util/HiddenTexts.h"

#include <QDateTime>
#include <QDir>

namespace {

QString NativeSeparator() {
    return QString(QDir::separator());
}

qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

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
    downloadState_ = DOWNLOAD_RUNNING;
    DownPicFunc(all);
}

void CKestrelController::DownPicFunc(const QList<int>& chosenAlbums) {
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
        for (int index : chosenAlbums) {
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
        ListAlbum(chosen.at(i), *pictures, stats);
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
    view_.SetStatusText(QStringLiteral("下载完毕"));
    view_.SetProgressText(QString());
    if (stats.listed > 0 && (CurrentSaveSettings().options & OPT_OPEN_FOLDER))
        view_.OpenFolder(stats.folder);
    if (!closing_ && view_.AskYesNo(DecodeHiddenText(HiddenText::DownloadClosingQuestion)) &&
        IsWebAddress(ConfigItem(3)))
        view_.OpenUrl(ConfigItem(3));
}

void CKestrelController::ListAlbum(int albumIndex, CPictureList& pictures, ST_RUNSTATS& stats) {
    ST_ALBUMLISTINGINPUT input;
    input.albumIndex = albumIndex;
    input.extended = Extended();
    input.listingEnded = [this] {
        const int state = downloadState_.load();
        return state == DOWNLOAD_ALBUM_LISTING_ENDED || state == DOWNLOAD_STOP_REQUESTED;
    };
    // A stop ends the listing too: the listed pictures would not be downloaded.
    input.abort = &stopFlag_;
    const ST_ALBUMLISTING listing = ListInstagramAlbum(*this, pictures, input);
    // One message per run, however many albums need the login.
    if (listing.loginNeeded && !stats.loginNeeded)
        view_.ShowMessage(InstagramLoginMessage());
    stats.loginNeeded = stats.loginNeeded || listing.loginNeeded;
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
