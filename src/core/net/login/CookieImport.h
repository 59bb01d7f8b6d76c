// What reading a browser's cookies yields: every cookie taken, or why none is.
#pragma once

#include "net/Cookie.h"

#include <QList>
#include <QString>

struct ST_COOKIEIMPORT {
    QList<ST_COOKIE> cookies;
    QString problem; // in the interface language; not empty: nothing is taken

    bool Failed() const { return !problem.isEmpty(); }
};
