// The download monitor of one album on a thread of its own, following the
// picture list while another thread lists the album. Whatever happens, the
// listing is ended and the monitor joined when this object goes, so no worker
// outlives its album.
#pragma once

#include "download/DownloadMonitor.h"

#include <thread>

class CPictureList;

class CMonitorThread {
public:
    // Starts the monitor with threads workers; totals is written when it ends.
    CMonitorThread(CDownloadMonitor& monitor, CPictureList& pictures, int threads,
                   ST_DOWNLOADTOTALS& totals);
    ~CMonitorThread();
    CMonitorThread(const CMonitorThread&) = delete;
    CMonitorThread& operator=(const CMonitorThread&) = delete;

    // False when no thread could be created: nothing is downloaded.
    bool Started() const { return thread_.joinable(); }
    // The listing has ended: the monitor finishes what is listed.
    void EndListing() const;

private:
    CDownloadMonitor& monitor_;
    CPictureList& pictures_;
    std::thread thread_;
};
