// Carries the login browser's cookies into the process-wide cookie jar, so
// the program's own page and picture requests run as the user who logged in.
#pragma once

#include "app/LoginSession.h"
#include "net/Cookie.h"

#include <QList>
#include <QString>

// At start-up, on the window thread: the cookies the browser stored in
// earlier runs go into the jar, read from its store on disk; the browser
// engine is not started for it. storageFolder: where the login browser keeps
// its profile (see LoginProfile).
void ReadStoredLoginCookies(const QString& storageFolder = {});

// When the login browser first opens, on the window thread (later calls do
// nothing): the stored cookies as above, and every cookie the browser sets or
// removes from then on follows. Cookie values are never logged.
void StartLoginCookieBridge(const QString& storageFolder = {});

// Takes an imported login into the login browser's store (where it is kept for
// the next start and for kestrel-cli) and into the cookie jar at once.
void ImportIntoLoginBrowser(const QList<ST_COOKIE>& cookies);

// Writes what a run changed of the session into the login browser's store,
// through the live browser profile (never its database file): the cookies
// set or refreshed, and those deleted. Window thread only.
void WriteIntoLoginBrowser(const ST_SESSIONCHANGES& changes);
