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
    int pictureKb = 40; // average size of a full picture
    bool quiet = false;
};

enum class DemoCommand { Run, ShowHelp, Fail };

// Reads the options of arguments (argument 0 is the program). On ShowHelp and
// Fail, message holds the help text or what is wrong.
DemoCommand ParseDemoOptions(const QStringList& arguments, ST_DEMOOPTIONS& options,
                             QString& message);
