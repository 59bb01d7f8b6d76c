// The remote configuration as the start-up needs it: one call on the start-up
// thread, a plain record back.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

struct ST_REMOTECONFIG {
    QStringList items;       // the seven configuration items; empty when none arrived
    QStringList sourceNames; // names for the source combo; the built-in ones when none arrived
    int serverNumber = 0;    // 1-based position of the server tried last; 0: none tried
    int entryNumber = 0;     // 1-based position of the further address tried last; 0: none
};

// Reads the service settings from the extended INI file of the start-up folder
// (which ends with a separator) and runs the exchange with the configured
// servers. With no server configured it returns at once, without a request.
// Blocks for the host-name lookup and the requests: call it off the window
// thread. abort, when set and it becomes true, ends the exchange early.
ST_REMOTECONFIG LoadRemoteConfig(const QString& startupFolder,
                                 const std::atomic<bool>* abort = nullptr);
