// What the window shows and keeps of one service check: the route table with
// a line saying what it means, as one text a user can read and send.
#pragma once

#include "sources/api/InstagramApiReader.h"

#include <QList>
#include <QString>

struct ST_SERVICECHECKREPORT {
    QString table;   // one line per route, as kestrel-cli prints it
    QString verdict; // one line in plain Chinese
    QString text;    // the account, the host, the table and the verdict, as copied and kept
};

// The line above the table: which account was checked, signed in or not,
// and the host asked.
QString ServiceCheckHeading(const QString& account, bool loggedIn, const QString& host);

ST_SERVICECHECKREPORT MakeServiceCheckReport(const QString& account, bool loggedIn,
                                             const QString& host, const QList<ST_ROUTEPROBE>& rows);
