// Fetches one picture of the list into its file.
#pragma once

#include "download/PictureList.h"

#include <QString>

#include <atomic>
#include <cstdint>

// The download parameters of a run, copied from the source's settings at its start.
struct ST_DOWNLOADPARAMS {
    std::uint32_t minKB = 0;
    std::uint32_t maxKB = 0; // 0 = no maximum
    std::uint32_t threads = 5;
    std::uint32_t timeoutSec = 30;
};

// Downloads the entry into folder + its file name; a second address after
// CR LF is tried when the first yields nothing. True when the file was written.
// abort ends a running transfer at once.
bool DownloadWorkerFunc(const CPictureList::Entry& entry, const QString& folder,
                        const ST_DOWNLOADPARAMS& params, const std::atomic<bool>* abort);
