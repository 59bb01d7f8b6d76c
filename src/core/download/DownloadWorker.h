// Fetches one picture of the list into its file.
#pragma once

#include "download/DownloadMonitor.h"
#include "download/PictureList.h"
#include "download/TransferLimits.h"
#include "net/URLRequest.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

// The download parameters of a run, copied from the source's settings at its start.
struct ST_DOWNLOADPARAMS {
    std::uint32_t minKB = 0;
    std::uint32_t maxKB = 0; // 0 = no maximum: the caps of limits apply
    std::uint32_t threads = 5;
    std::uint32_t timeoutSec = 30;
    // A picture slower than this for the limits' low-speed time fails as too
    // slow (and is tried again); it also scales the ceiling of its transfer.
    std::uint32_t speedFloorBytesPerSec = kDefaultSpeedFloor;
    ST_TRANSFERLIMITS limits = DefaultTransferLimits();
    // Called (from a worker thread) when a picture failed because the save
    // disk's free space is, or would fall, under limits.diskFloorBytes; the
    // run shows the message once and starts no further picture.
    std::function<void(const QString& message)> onLowDiskSpace;
    // Called (from a worker thread) when a picture failed, with the reason the
    // user is told: the status ("503 服务器暂时不可用"), the network, the size
    // cap, a text page instead of a picture, a transfer too slow … Pictures
    // left out by the user's own size limits and stopped ones are not failures.
    std::function<void(const QString& fileName, const QString& reason)> onPictureFailed;
};

// Moves a finished temporary file into place (see CPartFile::Placer).
using PictureFilePlacer = std::function<bool(const QString& temporaryPath)>;

// Downloads the entry into folder + its file name, trying again what may
// pass (see PictureRetry.h); a second address after CR LF is tried when the
// first yields nothing. abort ends a running transfer and any pause at once.
// With place, the finished file is placed by it instead of replacing
// whatever stands at the name.
PictureOutcome DownloadPicture(const CPictureList::Entry& entry, const QString& folder,
                               const ST_DOWNLOADPARAMS& params, const std::atomic<bool>* abort,
                               const PictureFilePlacer& place = {});
// The same; true when the file was written.
bool DownloadWorkerFunc(const CPictureList::Entry& entry, const QString& folder,
                        const ST_DOWNLOADPARAMS& params, const std::atomic<bool>* abort);
