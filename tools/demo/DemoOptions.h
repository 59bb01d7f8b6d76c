// Command line of the demo server.
#pragma once

#include <QString>
#include <QStringList>

struct ST_DEMOOPTIONS {
    quint16 port = 0; // 0: any free port
    QString account = QStringLiteral("kestrel_demo");
    int pictures = 36;
    int pageSize = 12;
    quint32 seed = 1;
    int pictureKb = 40;   // average size of a full picture
    int pictureKbMax = 0; // above 0: sizes spread from pictureKb to this instead
    // Scheme, host and port of the picture addresses in web API answers; empty:
    // this server itself over http.
    QString pictureBase;
    int pageDelayMs = 0; // how long a web API answer takes, as the service's do
    // Empty: the demo account's own pages and web API. A name: that set of the
    // service's answers (tests/data/api/<name>), e.g. late-2026.
    QString service;
    bool refuseAll = false; // the set's "refuse-all" answers, where it has them
    QStringList variants;   // further variants of the set switched on
    int throttle = 0;       // the first N requests of every route answer 429
    bool quiet = false;
    bool logTimes = false; // log lines start with the time in epoch milliseconds
};

enum class DemoCommand { Run, ShowHelp, Fail };

// Reads the options of arguments (argument 0 is the program). On ShowHelp and
// Fail, message holds the help text or what is wrong.
DemoCommand ParseDemoOptions(const QStringList& arguments, ST_DEMOOPTIONS& options,
                             QString& message);
