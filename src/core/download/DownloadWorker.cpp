#include "download/DownloadWorker.h"

#include "download/PictureRetry.h"
#include "net/FailureText.h"
#include "net/FetchURL.h"
#include "util/FileHelpers.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

const QString kSecondAddressSeparator = QStringLiteral("\r\n");
// The content check of FetchURL inflates a gzip body first (the one flag it reads).
constexpr unsigned kInflateBeforeCheck = TEXT_INFLATE;

QString LowDiskSpaceMessage(qint64 floor) {
    return QCoreApplication::translate(
               "DownloadWorker",
               "保存位置所在磁盘的剩余空间不足%1，已停止下载新的图片。请腾出空间后再下载。")
        .arg(SizeForMessage(floor));
}

// What the user is told about a picture that failed as source says. video:
// the file name's word, for a body that showed neither kind.
QString FailureReason(const CURLSource2& source, const QString& address, bool video,
                      const ST_TRANSFERLIMITS& limits) {
    const auto overCap = [&limits](bool isVideo) {
        return (isVideo ? QCoreApplication::translate("DownloadWorker", "视频超过%1，已放弃")
                        : QCoreApplication::translate("DownloadWorker", "图片超过%1，已放弃"))
            .arg(SizeForMessage(isVideo ? limits.videoCapBytes : limits.pictureCapBytes));
    };
    switch (source.Failure()) {
    case RequestFailure::SizeCap:
        return overCap(video);
    case RequestFailure::PictureCap:
        return overCap(false);
    case RequestFailure::VideoCap:
        return overCap(true);
    case RequestFailure::NotMedia:
        return QCoreApplication::translate("DownloadWorker", "服务器返回的是网页或文本，不是图片");
    case RequestFailure::Encoding:
        return QCoreApplication::translate("DownloadWorker", "服务器返回的压缩内容无法解码");
    case RequestFailure::Incomplete:
        return QCoreApplication::translate("DownloadWorker", "服务器返回的文件不完整，已放弃");
    default:
        return RequestFailureText(source, QUrl(address).host());
    }
}

// Tries the request's address until it is written or no further try is due;
// each try writes a temporary file of its own.
bool FetchWithRetries(ST_URLREQUEST& request, CURLSource2& source,
                      const ST_TRANSFERLIMITS& limits) {
    for (int tries = 1;; ++tries) {
        if (FetchURL(request, source, kInflateBeforeCheck))
            return true;
        if (request.IsCancelled() || source.Failure() == RequestFailure::LowDiskSpace)
            return false;
        const std::optional<std::chrono::milliseconds> pause =
            PictureRetryPause(source, tries, limits);
        if (!pause || !PauseUnlessCancelled(request, *pause))
            return false;
    }
}

// However a server trickles, a file ends: the longest a body within its size
// limit takes at the speed floor, plus a minute for connecting and waiting.
std::uint32_t PictureCeilingSec(qint64 sizeLimitBytes, std::uint32_t floorBytesPerSec) {
    constexpr qint64 kGraceSec = 60;
    if (sizeLimitBytes <= 0 || floorBytesPerSec == 0)
        return 0;
    return std::uint32_t(
        std::min<qint64>(sizeLimitBytes / floorBytesPerSec + kGraceSec, 0xFFFFFFFFLL));
}

bool HasRoom(const QString& folder, qint64 floor) {
    // A floor of 0 or less turns the check off, and a negative free-space answer below lets the
    // download go on.
    if (floor <= 0)
        return true;
    const qint64 free = FreeDiskBytes(folder);
    return free < 0 || free >= floor;
}

} // namespace

// A skipped picture also gives false here; a caller that must tell it from a failure needs
// DownloadPicture.
bool DownloadWorkerFunc(const CPictureList::Entry& entry, const QString& folder,
                        const ST_DOWNLOADPARAMS& params, const std::atomic<bool>* abort) {
    return DownloadPicture(entry, folder, params, abort) == PictureOutcome::Written;
}

PictureOutcome DownloadPicture(const CPictureList::Entry& entry, const QString& folder,
                               const ST_DOWNLOADPARAMS& params, const std::atomic<bool>* abort,
                               const PictureFilePlacer& place) {
    const ST_TRANSFERLIMITS& limits = params.limits;
    if (!HasRoom(folder, limits.diskFloorBytes)) {
        if (params.onLowDiskSpace)
            params.onLowDiskSpace(LowDiskSpaceMessage(limits.diskFloorBytes));
        return PictureOutcome::Failed;
    }

    ST_URLREQUEST request(QString(), QString(), 20000);
    request.readTimeout = params.timeoutSec * 1000u;
    request.cancel = abort;

    QString secondAddress;
    const qsizetype separator = entry.address.indexOf(kSecondAddressSeparator);
    if (separator >= 0) {
        request.address = entry.address.left(separator);
        secondAddress = entry.address.mid(separator + kSecondAddressSeparator.size());
    } else {
        request.address = entry.address;
    }
    request.headers = entry.extraHeaders;
    request.minSizeKB = params.minKB;
    request.maxSizeKB = params.maxKB;
    // Captions never become full paths: every picture stays inside its folder.
    request.outputFile = folder + entry.fileName;
    request.placeFile = place;
    // Without a maximum of the user's, a file still ends somewhere: at the cap
    // of the kind its answer shows, or else of the kind its name says.
    const bool video = IsVideoFileName(entry.fileName);
    if (params.maxKB == 0) {
        request.sizeCapBytes = video ? limits.videoCapBytes : limits.pictureCapBytes;
        request.pictureCapBytes = limits.pictureCapBytes;
        request.videoCapBytes = limits.videoCapBytes;
    }
    request.mediaOnly = true;
    request.diskFloorBytes = limits.diskFloorBytes;
    request.lowSpeedTimeSec = limits.lowSpeedTimeSec;
    request.lowSpeedBytesPerSec = params.speedFloorBytesPerSec;
    const qint64 sizeLimit = params.maxKB != 0
                                 ? qint64(params.maxKB) * 1024
                                 : std::max(request.sizeCapBytes, limits.videoCapBytes);
    request.totalTimeSec = PictureCeilingSec(sizeLimit, params.speedFloorBytesPerSec);
    request.retryDelay = 0; // the pauses between tries are the retry rules' own

    CURLSource2 source;
    bool written = FetchWithRetries(request, source, limits);
    // An empty second address could only fail: skip it.
    if (!written && !secondAddress.isEmpty() && !request.IsCancelled() &&
        source.Failure() != RequestFailure::LowDiskSpace &&
        (source.BodyBytes() == 0 || PictureRetryPause(source, 1, limits))) {
        request.address = secondAddress;
        written = FetchWithRetries(request, source, limits);
    }
    if (written)
        return PictureOutcome::Written;
    if (request.IsCancelled())
        return PictureOutcome::Failed;
    if (source.Failure() == RequestFailure::OutsideSizeLimits)
        return PictureOutcome::Skipped;
    if (source.Failure() == RequestFailure::LowDiskSpace) {
        if (params.onLowDiskSpace)
            params.onLowDiskSpace(LowDiskSpaceMessage(limits.diskFloorBytes));
        return PictureOutcome::Failed;
    }
    if (params.onPictureFailed)
        params.onPictureFailed(entry.fileName,
                               FailureReason(source, request.address, video, limits));
    return PictureOutcome::Failed;
}
