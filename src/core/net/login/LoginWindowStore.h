// The cookie store of the program's own login window: a browser profile
// (Qt WebEngine, of Chromium's making) kept in the settings folder, so the
// window and kestrel-cli find the same login for the same settings folder.
#pragma once

#include "net/login/CookieImport.h"
#include "net/login/CookieScope.h"

#include <QString>

// The login browser's profile folder within the settings folder.
QString LoginWindowStoreFolder(const QString& profileFolder);

// The cookies within scope the login window stored in its profile folder,
// read from a copy (a running window keeps the store locked; it is never
// changed). Values that cannot be decrypted are left out; a missing store
// yields no cookies and no problem.
ST_COOKIEIMPORT ReadLoginWindowCookies(const QString& storeFolder, const CCookieScope& scope);
