// The cookies of a Firefox profile: its "cookies.sqlite", with the rows still
// in the write-ahead log beside it.
#pragma once

#include "net/login/CookieImport.h"
#include "net/login/CookieScope.h"

ST_COOKIEIMPORT ReadFirefoxCookies(const QString& databasePath, const CCookieScope& scope);
