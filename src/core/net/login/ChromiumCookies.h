// The cookies of a Chromium-based browser (Chromium, Chrome, and the program's
// own login browser): its "Cookies" database, values decrypted as the browser
// stores them on Linux.
#pragma once

#include "net/login/CookieImport.h"
#include "net/login/CookieScope.h"

#include <QByteArray>

#include <functional>
#include <optional>

// The password of "v11" values from the desktop keyring, asked for only when
// such a value is met; none (with problem filled) when the keyring refuses.
using KeyringPasswordFunc = std::function<std::optional<QByteArray>(QString& problem)>;

enum class EUnreadableValue {
    Fail, // a value that cannot be decrypted fails the whole import
    Skip, // such a cookie is left out
};

// Reads the cookies within scope from the database at databasePath (through a
// private copy). The 32-byte digest of the host that newer versions put before
// each value is removed.
ST_COOKIEIMPORT ReadChromiumCookies(const QString& databasePath, const CCookieScope& scope,
                                    const KeyringPasswordFunc& keyringPassword,
                                    EUnreadableValue unreadable);

// The browser's time stamps count microseconds since 1601-01-01 UTC; 0 means
// a cookie that ends with the session. Returns seconds since 1970 (0 kept).
qint64 BrowserTimeToUnixSeconds(qint64 browserTime);
