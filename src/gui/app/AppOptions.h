// The window program's command line.
#pragma once

#include <QString>
#include <QStringList>

struct ST_APPOPTIONS {
    QString address; // --address URL or a lone URL: put into the address box at start-up
    QString profile; // --profile DIR: the start-up folder (see ChooseProfileFolder)
    QString error;   // not empty: the command line could not be read
    bool help = false;
    bool version = false;
};

ST_APPOPTIONS ParseAppOptions(const QStringList& arguments);
QString AppUsage();
