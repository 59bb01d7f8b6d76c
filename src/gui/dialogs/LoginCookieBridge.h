// Carries the login browser's cookies into the process-wide cookie jar, so
// the program's own page and picture requests run as the user who logged in.
#pragma once

#include <QString>

// Call once at start-up on the window thread (later calls do nothing): the
// cookies the browser stored in earlier runs go into the jar now, and every
// cookie the browser sets or removes from then on follows. Cookie values are
// never logged. storageFolder: where the login browser keeps its profile (see
// LoginProfile).
void StartLoginCookieBridge(const QString& storageFolder = {});
