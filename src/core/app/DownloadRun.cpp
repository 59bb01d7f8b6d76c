// The download run: lists every chosen album, downloads its pictures with the
// worker pool and runs the steps after the download.
#include "app/DownloadRun.h"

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
#include <QFileInfo>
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

bool CDownloadRun::PrepareSavePath(QString& savePath) {
    savePath = controller_.SavePathText().trimmed();
    if (savePath.isEmpty()) {
        controller_.view_.ShowMessage(
            QCoreApplication::translate("DownloadRun", "请先设置保存路径"));
        return false;
    }
    if (!savePath.endsWith(NativeSeparator()) && !savePath.endsWith(QLatin1Char('/')))
        savePath += NativeSeparator();
    {
        std::lock_guard lock(controller_.mutex_);
        savePath += controller_.listFolder1_ + controller_.listFolder2_;
    }
    QString failedFolder;
    if (!MakeFolders(savePath, &failedFolder)) {
        controller_.view_.ShowMessage(failedFolder);
        controller_.view_.ShowMessage(
            QCoreApplication::translate("DownloadRun", "请检测设置的保存路径是否有误"));
        return false;
    }
    SetFolderTimes(savePath, Now());
    return true;
}

void CDownloadRun::Run(const QList<int>& chosenAlbums) {
    ST_RUNSTATS stats;
    controller_.RefreshExtendedSettings();
    QString savePath;
    if (!PrepareSavePath(savePath)) {
        // Back to idle, so that the button starts the next run.
        stats.savePathFailed = true;
        {
            std::lock_guard lock(controller_.mutex_);
            controller_.lastRun_ = stats;
        }
        controller_.downloadState_ = DOWNLOAD_IDLE;
        return;
    }
    controller_.downloadState_ = DOWNLOAD_RUNNING;
    controller_.stopFlag_ = false;
    controller_.view_.BeginDownloadUI();

    QList<int> chosen;
    {
        std::lock_guard lock(controller_.mutex_);
        for (int index : chosenAlbums) {
            if (index >= 0 && index < controller_.albums_.Count())
                chosen.append(index);
        }
        controller_.pictures_ = std::make_shared<CPictureList>();
        controller_.pictures_->SetFolder(savePath);
    }
    controller_.albums_.SetChosenCount(static_cast<int>(chosen.size()));
    stats.albums = static_cast<int>(chosen.size());
    stats.folder = savePath;
    if (chosen.isEmpty())
        controller_.view_.ShowMessage(DecodeHiddenText(HiddenText::DownloadNoAlbum));

    // Albums may share a folder: none overwrites what an earlier one wrote.
    const auto runNames = std::make_shared<CRunFileNames>();
    for (qsizetype i = 0;
         i < chosen.size() && controller_.downloadState_ != DOWNLOAD_STOP_REQUESTED; ++i) {
        int listingEnded = DOWNLOAD_ALBUM_LISTING_ENDED;
        controller_.downloadState_.compare_exchange_strong(listingEnded, DOWNLOAD_RUNNING);
        controller_.view_.SetStatusText(
            QCoreApplication::translate("DownloadRun", "正在下载第%1/%2个相册")
                .arg(i + 1)
                .arg(chosen.size()));
        controller_.view_.SetProgressText(QStringLiteral("......"));
        auto pictures = std::make_shared<CPictureList>();
        pictures->SetFolder(savePath);
        pictures->SetEarlierAlbums(runNames);
        {
            std::lock_guard lock(controller_.mutex_);
            controller_.pictures_ = pictures;
        }
        DownloadAlbum(chosen.at(i), stats);
        runNames->AddAlbum(pictures->Folder(), pictures->FileNames());
        stats.folder = pictures->Folder();
    }
    stats.stopped = controller_.downloadState_ == DOWNLOAD_STOP_REQUESTED;
    {
        std::lock_guard lock(controller_.mutex_);
        controller_.lastRun_ = stats;
    }

    controller_.downloadState_ = DOWNLOAD_IDLE;
    controller_.view_.EndDownloadUI();
    controller_.view_.SetStatusText(RunStatusText(stats));
    controller_.view_.SetProgressText(RunSummaryText(stats));
    if (!stats.albumFailures.isEmpty())
        controller_.view_.ShowWarning(AlbumFailuresText(stats.albumFailures));
    const bool wroteSomething = stats.written > 0 || stats.listFiles > 0;
    if (wroteSomething && (controller_.CurrentSaveSettings().options & OPT_OPEN_FOLDER))
        controller_.view_.OpenFolder(stats.folder);
    // Without a configured page to offer, the question would lead nowhere.
    if (!controller_.closing_ && IsWebAddress(controller_.ConfigItem(3)) &&
        controller_.view_.AskYesNo(DecodeHiddenText(HiddenText::DownloadClosingQuestion)))
        controller_.view_.OpenUrl(controller_.ConfigItem(3));
}

ST_ALBUMLISTING CDownloadRun::ListAlbum(int albumIndex, CPictureList& pictures,
                                        ST_RUNSTATS& stats) {
    ST_ALBUMLISTINGINPUT input;
    input.albumIndex = albumIndex;
    input.extended = controller_.Extended();
    input.listingEnded = [this] {
        const int state = controller_.downloadState_.load();
        return state == DOWNLOAD_ALBUM_LISTING_ENDED || state == DOWNLOAD_STOP_REQUESTED;
    };
    // A stop ends the listing too.
    input.abort = &controller_.stopFlag_;
    input.runMemory = &stats.listingMemory;
    const ST_ALBUMLISTING listing = ListInstagramAlbum(controller_, pictures, input);
    // One message per run, however many albums need the login.
    if (listing.loginNeeded && !stats.loginNeeded)
        controller_.view_.ShowMessage(InstagramLoginMessage());
    stats.loginNeeded = stats.loginNeeded || listing.loginNeeded;
    return listing;
}

PictureOutcome CDownloadRun::FetchPicture(CPictureList& pictures, int index,
                                          const ST_DOWNLOADPARAMS& params,
                                          const ST_PERLISTRECORD& row, QString& reason) {
    const CPictureList::Entry entry = pictures.At(index);
    // What the folder holds already, or another run wrote meanwhile.
    if (entry.alreadyHad || TakeRecordedFile(pictures, index))
        return PictureOutcome::AlreadyHad;
    // The name is the one the picture was given, or the next free
    // one: nothing on disk is replaced.
    PlacementResult placed = PlacementResult::Failed;
    // The reasons the run tells are this picture's too.
    ST_DOWNLOADPARAMS own = params;
    own.onPictureFailed = [&params, &reason](const QString& name, const QString& why) {
        reason = why;
        if (params.onPictureFailed)
            params.onPictureFailed(name, why);
    };
    own.onLowDiskSpace = [&params, &reason](const QString& message) {
        reason = message;
        if (params.onLowDiskSpace)
            params.onLowDiskSpace(message);
    };
    const PictureOutcome outcome =
        DownloadPicture(entry, pictures.Folder(), own, &controller_.abortFlag_,
                        [&pictures, &placed, index, &row](const QString& temporary) {
                            placed = PlacePicture(pictures, index, temporary, row.albumName);
                            return placed != PlacementResult::Failed;
                        });
    return placed == PlacementResult::AlreadyHad ? PictureOutcome::AlreadyHad : outcome;
}

void CDownloadRun::ReportPicture(const CPictureList& pictures, int index, PictureOutcome outcome,
                                 const QString& reason) {
    const CPictureList::Entry entry = pictures.At(index);
    ST_PICTUREEVENT event;
    event.outcome = outcome;
    event.filePath = QDir::toNativeSeparators(pictures.Folder() + entry.fileName);
    event.mediaId = entry.facts.mediaId;
    event.postCode = entry.facts.postCode;
    if (outcome == PictureOutcome::Written || outcome == PictureOutcome::AlreadyHad)
        event.bytes = QFileInfo(pictures.Folder() + entry.fileName).size();
    else if (outcome == PictureOutcome::Skipped)
        event.reason = QCoreApplication::translate("DownloadRun", "超出大小限制");
    else
        event.reason =
            reason.isEmpty() ? QCoreApplication::translate("DownloadRun", "未能下载") : reason;
    controller_.view_.PictureEnded(event);
}

void CDownloadRun::DownloadAlbum(int albumIndex, ST_RUNSTATS& stats) {
    std::shared_ptr<CPictureList> pictures;
    {
        std::lock_guard lock(controller_.mutex_);
        pictures = controller_.pictures_;
    }
    ST_PERLISTRECORD row = controller_.albums_.At(albumIndex);
    const SaveSettings naming = controller_.CurrentSaveSettings();
    const bool listOnly = (naming.options & OPT_LIST_ONLY) != 0;
    // Never an empty or cut-off picture name: such an album is not started.
    const QString albumFolder = AlbumFolderFor(pictures->Folder(), naming, row);
    controller_.view_.AlbumDownloadStarted(row, albumFolder);
    if (!PictureNamesFitIn(albumFolder)) {
        stats.albumFailures.append(ST_ALBUMFAILURE{
            row.albumName,
            QCoreApplication::translate("DownloadRun", "保存路径过长，放不下图片的文件名：%1")
                .arg(QDir::toNativeSeparators(albumFolder))});
        controller_.view_.AlbumDownloadFinished(row, QStringLiteral("failed"),
                                                stats.albumFailures.last().reason);
        return;
    }

    ST_DOWNLOADPARAMS params;
    {
        std::lock_guard lock(controller_.mutex_);
        const DownSettings& down = controller_.settings_.down[SOURCE_INSTAGRAM];
        params.minKB = down.minSizeKB;
        params.maxKB = down.maxSizeKB;
        params.threads = down.threads;
        params.timeoutSec = down.timeoutSec;
    }
    params.speedFloorBytesPerSec = std::uint32_t(controller_.Extended().speedFloorKBps) * 1024u;

    // A disk near full: told once, and no further picture starts.
    std::atomic<bool> diskLow{false};
    params.onLowDiskSpace = [this, &diskLow](const QString& message) {
        controller_.stopFlag_ = true;
        if (!diskLow.exchange(true))
            controller_.view_.ShowMessage(message);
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
        controller_.view_.AlbumUpdated(albumIndex, row);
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
                QString reason;
                const PictureOutcome outcome = FetchPicture(*pictures, index, params, row, reason);
                ReportPicture(*pictures, index, outcome, reason);
                return outcome;
            },
            [this](const QString& text) { controller_.view_.SetProgressText(text); },
            controller_.stopFlag_);
        const qint64 started = Now();
        {
            const CMonitorThread thread(monitor, *pictures, static_cast<int>(params.threads),
                                        totals);
            if (!thread.Started())
                controller_.view_.ShowMessage(QStringLiteral("Create thread:DownPicFunc failed."));
            monitorStarted = thread.Started();
            controller_.monitorRunning_ = monitorStarted;
            controller_.albumDownloading_ = monitorStarted;
            listing = ListAlbum(albumIndex, *pictures, stats);
            thread.EndListing();
            reportListing(); // while the last downloads go on
        }
        controller_.albumDownloading_ = false;
        controller_.monitorRunning_ = false;
        if (pictures->Count() > 0)
            controller_.view_.AlbumDownloadEnded(Now() - started, pictures->Count());
    }

    if (!failedPictures.isEmpty())
        controller_.view_.ShowMessage(
            QCoreApplication::translate("DownloadRun", "以下%1张图片未能下载：\n")
                .arg(failedPictures.size()) +
            failedPictures.mid(0, 20).join(u'\n') +
            (failedPictures.size() > 20 ? QStringLiteral("\n……") : QString()));

    const int count = pictures->Count();
    // Whatever stopped the workers early, the album is not complete on disk.
    const bool stopped =
        controller_.downloadState_ == DOWNLOAD_STOP_REQUESTED || controller_.stopFlag_.load();
    stats.listed += count;
    stats.written += totals.written;
    stats.failed += totals.finished - totals.written - totals.skipped - totals.alreadyHad;
    stats.skipped += totals.skipped;
    stats.alreadyHad += totals.alreadyHad;
    // Pictures a full disk kept from starting were not stopped by the user.
    if (diskLow)
        stats.failed += count - totals.finished;
    const std::optional<ST_ALBUMFAILURE> failure = AlbumFailureOf(row.albumName, listing);
    if (failure)
        stats.albumFailures.append(*failure);
    // By its count alone a stopped album would look complete; a request the
    // stop cut off is no failure of the album's own.
    if (controller_.downloadState_ == DOWNLOAD_STOP_REQUESTED)
        controller_.view_.AlbumFellShort(
            albumIndex, QCoreApplication::translate(
                            "DownloadRun", "已停止：数量为停止前已列出的图片，相册未下载完整"));
    else if (failure)
        controller_.view_.AlbumFellShort(albumIndex, failure->reason);
    controller_.view_.AlbumDownloadFinished(
        row,
        controller_.downloadState_ == DOWNLOAD_STOP_REQUESTED || stopped ? QStringLiteral("stopped")
        : failure && listing.outcome == ListingOutcome::Failed           ? QStringLiteral("failed")
        : failure ? QStringLiteral("cut-short")
                  : QStringLiteral("complete"),
        failure ? failure->reason : QString());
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
            controller_.view_.ShowMessage(
                QCoreApplication::translate("DownloadRun",
                                            "无法写入下载列表文件（磁盘已满或不可写入）：%1")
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
        controller_.view_.AlbumUpdated(albumIndex, row);
    }
}
