// The job state bytes shared by the window thread and the job threads.
#pragma once

#include <cstdint>

enum ListJobState : std::uint8_t { LIST_IDLE = 0, LIST_RUNNING = 1, LIST_STOP_REQUESTED = 2 };

enum DownloadJobState : std::uint8_t {
    DOWNLOAD_IDLE = 0,
    DOWNLOAD_RUNNING = 1,
    DOWNLOAD_ALBUM_LISTING_ENDED = 2, // the previous run's first picture was met
    DOWNLOAD_STOP_REQUESTED = 3,
};
