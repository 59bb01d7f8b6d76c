// The download run: lists every chosen album, downloads its pictures with the
// worker pool and runs the steps after the download.
#include "app/KestrelController.h"

#include "app/InstagramListing.h"
#include "app/RunOutcome.h"
#include "app/WebAddress.h"
#include "download/DownloadArchive.h"
#include "download/DownloadMonitor.h"
#include "download/DownloadWorker.h"
#include "download/MonitorThread.h"
#include "download/Naming.h"
#include "download/PictureList.h"
#include "download/PicturePlacement.h"
#include "download/PostProcessing.h"
#include "download/PreviousMarker.h"
#include "download/RunFileNames.h"
#include "util/FileHelpers.h"
#include "util/HiddenTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QUrl>

#include <atomic>
#include <mutex>
#include <optional>

namespace {

QString NativeSeparator() {
    return QString(QDir::separator());
}

qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

int FirstUnpinned(const CPictureList& pictures) {
    for (int i = 0; i < pictures.Count(); ++i) {
        if (!pictures.At(i).facts.pinned)
            return i;
    }
    return -1;
}

QStringList FileNamesOf(const CPictureList& pictures) {
    QStringList names;
    for (int i = 0; i < pictures.Count(); ++i)
        names.append(pictures.FileName(i));
    return names;
}

} // namespace

bool CKestrelController::PrepareSavePath(QString& savePath) {
    savePath = SavePathText().trimmed();
    if (savePath.isEmpty()) {
        view_.ShowMessage(QCoreApplication::translate("DownloadRun", "请先设置保存路径"));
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
        view_.ShowMessage(
            QCoreApplication::translate("DownloadRun", "请检测设置的保存路径是否有误"));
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

    // Albums may share a folder: none overwrites what an earlier one wrote.
    const auto runNames = std::make_shared<CRunFileNames>();
    for (qsizetype i = 0; i < chosen.size() && downloadState_ != DOWNLOAD_STOP_REQUESTED; ++i) {
        int listingEnded = DOWNLOAD_ALBUM_LISTING_ENDED;
        downloadState_.compare_exchange_strong(listingEnded, DOWNLOAD_RUNNING);
        view_.SetStatusText(QCoreApplication::translate("DownloadRun", "正在下载第%1/%2个图集")
                                .arg(i + 1)
                                .arg(chosen.size()));
        view_.SetProgressText(QStringLiteral("......"));
        auto pictures = std::make_shared<CPictureList>();
        pictures->SetFolder(savePath);
        pictures->SetEarlierAlbums(runNames);
        {
            std::lock_guard lock(mutex_);
            pictures_ = pictures;
        }
        DownloadAlbum(chosen.at(i), stats);
        runNames->AddAlbum(pictures->Folder(), pictures->FileNames());
        stats.folder = pictures->Folder();
    }
    stats.stopped = downloadState_ == DOWNLOAD_STOP_REQUESTED;
    {
        std::lock_guard lock(mutex_);
        lastRun_ = stats;
    }

    downloadState_ = DOWNLOAD_IDLE;
    view_.EndDownloadUI();
    view_.SetStatusText(RunStatusText(stats));
    view_.SetProgressText(RunSummaryText(stats));
    if (!stats.albumFailures.isEmpty())
        view_.ShowWarning(AlbumFailuresText(stats.albumFailures));
    const bool wroteSomething = stats.written > 0 || stats.listFiles > 0;
    if (wroteSomething && (CurrentSaveSettings().options & OPT_OPEN_FOLDER))
        view_.OpenFolder(stats.folder);
    // Without a configured page to offer, the question would lead nowhere.
    if (!closing_ && IsWebAddress(ConfigItem(3)) &&
        view_.AskYesNo(DecodeHiddenText(HiddenText::DownloadClosingQuestion)))
        view_.OpenUrl(ConfigItem(3));
}

ST_ALBUMLISTING CKestrelController::ListAlbum(int albumIndex, CPictureList& pictures,
                                              ST_RUNSTATS& stats) {
    ST_ALBUMLISTINGINPUT input;
    input.albumIndex = albumIndex;
    input.extended = Extended();
    input.listingEnded = [this] {
        const int state = downloadState_.load();
        return state == DOWNLOAD_ALBUM_LISTING_ENDED || state == DOWNLOAD_STOP_REQUESTED;
    };
    // A stop ends the listing too.
    input.abort = &stopFlag_;
    input.runMemory = &stats.listingMemory;
    const ST_ALBUMLISTING listing = ListInstagramAlbum(*this, pictures, input);
    // One message per run, however many albums need the login.
    if (listing.loginNeeded && !stats.loginNeeded)
        view_.ShowMessage(InstagramLoginMessage());
    stats.loginNeeded = stats.loginNeeded || listing.loginNeeded;
    return listing;
}

void CKestrelController::DownloadAlbum(int albumIndex, ST_RUNSTATS& stats) {
    std::shared_ptr<CPictureList> pictures;
    {
        std::lock_guard lock(mutex_);
        pictures = pictures_;
    }
    ST_PERLISTRECORD row = albums_.At(albumIndex);
    const SaveSettings naming = CurrentSaveSettings();
    const bool listOnly = (naming.options & OPT_LIST_ONLY) != 0;
    // Never an empty or cut-off picture name: such an album is not started.
    if (const QString folder = AlbumFolderFor(pictures->Folder(), naming, row);
        !PictureNamesFitIn(folder)) {
        stats.albumFailures.append(ST_ALBUMFAILURE{
            row.albumName,
            QCoreApplication::translate("DownloadRun", "保存路径过长，放不下图片的文件名：%1")
                .arg(QDir::toNativeSeparators(folder))});
        return;
    }

    ST_DOWNLOADPARAMS params;
    {
        std::lock_guard lock(mutex_);
        const DownSettings& down = settings_.down[SOURCE_INSTAGRAM];
        params.minKB = down.minSizeKB;
        params.maxKB = down.maxSizeKB;
        params.threads = down.threads;
        params.timeoutSec = down.timeoutSec;
    }

    // A disk near full: told once, and no further picture starts.
    std::atomic<bool> diskLow{false};
    params.onLowDiskSpace = [this, &diskLow](const QString& message) {
        stopFlag_ = true;
        if (!diskLow.exchange(true))
            view_.ShowMessage(message);
    };
    std::mutex failedMutex;
    QStringList failedPictures;
    params.onPictureFailed = [&](const QString& name, const QString& reason) {
        const std::lock_guard lock(failedMutex);
        failedPictures.append(
            QCoreApplication::translate("DownloadRun", "%1：%2").arg(name, reason));
    };

    // The row shows the album's count (and cover) as soon as its listing ended.
    ST_ALBUMLISTING listing;
    const auto reportListing = [&] {
        row.pictureCount = pictures->Count();
        if (!listing.coverAddress.isEmpty())
            row.coverAddress = listing.coverAddress;
        view_.AlbumUpdated(albumIndex, row);
    };

    // The workers take the pictures as the listing names them; the steps
    // that need the whole list wait until both have ended.
    ST_DOWNLOADTOTALS totals;
    bool monitorStarted = false;
    if (listOnly) {
        listing = ListAlbum(albumIndex, *pictures, stats);
        reportListing();
    } else {
        CDownloadMonitor monitor(
            [&](int index) {
                const CPictureList::Entry entry = pictures->At(index);
                // What the folder holds already, or another run wrote meanwhile.
                if (entry.alreadyHad || TakeRecordedFile(*pictures, index))
                    return PictureOutcome::AlreadyHad;
                // The name is the one the picture was given, or the next free
                // one: nothing on disk is replaced.
                PlacementResult placed = PlacementResult::Failed;
                const PictureOutcome outcome = DownloadPicture(
                    entry, pictures->Folder(), params, &abortFlag_,
                    [&pictures, &placed, index, &row](const QString& temporary) {
                        placed = PlacePicture(*pictures, index, temporary, row.albumName);
                        return placed != PlacementResult::Failed;
                    });
                return placed == PlacementResult::AlreadyHad ? PictureOutcome::AlreadyHad : outcome;
            },
            [this](const QString& text) { view_.SetProgressText(text); }, stopFlag_);
        const qint64 started = Now();
        {
            const CMonitorThread thread(monitor, *pictures, static_cast<int>(params.threads),
                                        totals);
            if (!thread.Started())
                view_.ShowMessage(QStringLiteral("Create thread:DownPicFunc failed."));
            monitorStarted = thread.Started();
            monitorRunning_ = monitorStarted;
            albumDownloading_ = monitorStarted;
            listing = ListAlbum(albumIndex, *pictures, stats);
            thread.EndListing();
            reportListing(); // while the last downloads go on
        }
        albumDownloading_ = false;
        monitorRunning_ = false;
        if (pictures->Count() > 0)
            view_.AlbumDownloadEnded(Now() - started, pictures->Count());
    }

    if (!failedPictures.isEmpty())
        view_.ShowMessage(QCoreApplication::translate("DownloadRun", "以下%1张图片未能下载：\n")
                              .arg(failedPictures.size()) +
                          failedPictures.mid(0, 20).join(u'\n') +
                          (failedPictures.size() > 20 ? QStringLiteral("\n……") : QString()));

    const int count = pictures->Count();
    // Whatever stopped the workers early, the album is not complete on disk.
    const bool stopped = downloadState_ == DOWNLOAD_STOP_REQUESTED || stopFlag_.load();
    stats.listed += count;
    stats.written += totals.written;
    stats.failed += totals.finished - totals.written - totals.skipped - totals.alreadyHad;
    stats.skipped += totals.skipped;
    stats.alreadyHad += totals.alreadyHad;
    // Pictures a full disk kept from starting were not stopped by the user.
    if (diskLow)
        stats.failed += count - totals.finished;
    if (const std::optional<ST_ALBUMFAILURE> failure = AlbumFailureOf(row.albumName, listing)) {
        stats.albumFailures.append(*failure);
        view_.AlbumFellShort(albumIndex, failure->reason);
    }
    if (count == 0)
        return;

    if (listOnly) {
        if (stopped)
            return;
        const QString path = pictures->Folder() + row.albumName + QStringLiteral(".lst");
        if (WriteDownloadList(path, *pictures)) {
            ++stats.listFiles;
        } else {
            ++stats.listFilesFailed;
            view_.ShowMessage(QCoreApplication::translate(
                                  "DownloadRun", "无法写入下载列表文件（磁盘已满或不可写入）：%1")
                                  .arg(QDir::toNativeSeparators(path)));
        }
        return;
    }
    if (!monitorStarted)
        return;

    // A listing that did not reach the end leaves no marker: the next run
    // that skips what was downloaded must still reach the older pictures.
    const bool listedToTheEnd =
        listing.outcome != ListingOutcome::Failed && listing.outcome != ListingOutcome::CutShort;
    const QString folder = pictures->Folder();
    // The newest post that is not pinned: a pinned one stands above newer posts.
    if (const int newest = FirstUnpinned(*pictures); !stopped && listedToTheEnd && newest >= 0)
        WritePreviousMarker(pictures->Address(newest), folder);
    const QStringList namesBefore = FileNamesOf(*pictures);
    FixVideoExtensions(*pictures);
    if (naming.options & OPT_FIX_FORMAT)
        FixPictureFormat(*pictures);
    // The archive follows the files that took their real extension.
    if (const std::shared_ptr<CDownloadArchive> archive = pictures->Archive()) {
        for (int i = 0; i < count; ++i) {
            if (pictures->FileName(i) != namesBefore.at(i))
                archive->Rename(namesBefore.at(i), pictures->FileName(i));
        }
    }
    if (naming.options & OPT_FIX_ORDER)
        FixPictureOrder(*pictures, Now());

    if (row.coverAddress.isEmpty() && totals.firstWritten >= 0) {
        row.coverAddress =
            QUrl::fromLocalFile(folder + pictures->FileName(totals.firstWritten)).toString();
        view_.AlbumUpdated(albumIndex, row);
    }
}

QString CKestrelController::CurrentPictureFolder() const {
    std::lock_guard lock(mutex_);
    return pictures_->Folder();
}

ST_RUNSTATS CKestrelController::LastRunStats() const {
    std::lock_guard lock(mutex_);
    return lastRun_;
}
