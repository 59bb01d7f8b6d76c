/*
 * Runs the monitor's download loop on its own thread while the caller goes on listing; the
 * destructor ends the listing and joins, and only then may totals be read.
 */
#include "download/MonitorThread.h"

#include "download/PictureList.h"

#include <system_error>

CMonitorThread::CMonitorThread(CDownloadMonitor& monitor, CPictureList& pictures, int threads,
                               ST_DOWNLOADTOTALS& totals)
    : monitor_(monitor), pictures_(pictures) {
    try {
        thread_ = std::thread(
            [&monitor, threads, &totals] { totals = monitor.DownloadMonitorFunc(threads); });
    } catch (const std::system_error&) {
        // Without a thread no listener is set, the destructor has nothing to join and totals keeps
        // the caller's values.
        return;
    }
    pictures_.SetAppendListener([&monitor](int count) { monitor.PicturesListed(count); });
}

CMonitorThread::~CMonitorThread() {
    EndListing();
    if (thread_.joinable())
        thread_.join();
}

void CMonitorThread::EndListing() const {
    pictures_.SetAppendListener({});
    monitor_.EndListing();
}
