// SIGINT and SIGTERM end the event loop, so that the server closes its socket
// and exits with status 0. A second signal ends the process at once.
#pragma once

#include <QCoreApplication>

bool QuitOnStopSignals(QCoreApplication& application);
