// Bridges one libcurl handle and the process-wide cookie jar. libcurl's own
// cookie sharing is not safe between threads running at once, so each
// transfer gets a copy of the jar and hands back what changed.
#pragma once

#include "net/Cookie.h"

#include <QList>

#include <curl/curl.h>

class CCurlCookieSession {
public:
    // Turns on the handle's cookie engine and loads the jar into it.
    explicit CCurlCookieSession(CURL* handle);
    // Stores in the jar what the responses of the transfer set or removed.
    void StoreChanges() const;

private:
    CURL* m_handle;
    QList<ST_COOKIE> m_loaded; // as the handle holds them before the transfer
};
