// The cookies the login browser stored on disk in earlier runs. The browser
// restores them by itself but never announces restored cookies (its store's
// load-all call reports nothing in this Qt generation), so the program reads
// the browser's cookie database directly at start-up.
#pragma once

#include "net/Cookie.h"

#include <QList>
#include <QString>

// The cookies of the browser profile stored in profileFolder; empty when the
// profile has none yet or its database cannot be read (for instance while a
// browser holds it locked, or when the browser stored values encrypted).
QList<ST_COOKIE> ReadStoredBrowserCookies(const QString& profileFolder);

// The browser's time stamps count microseconds since 1601-01-01 UTC; 0 means
// a cookie that ends with the session. Returns seconds since 1970 (0 kept).
qint64 BrowserTimeToUnixSeconds(qint64 browserTime);
