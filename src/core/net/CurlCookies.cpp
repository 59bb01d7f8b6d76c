/*
 * Copies the jar into a libcurl handle as cookies.txt lines and reads the handle's cookies back
 * the same way. The session is built before the transfer and StoreChanges called after it, while
 * the handle still exists, since only a pointer is kept. The jar receives both the earlier and the
 * later list.
 */
#include "net/CurlCookies.h"

#include "net/CookieJar.h"

#include <curl/curl.h>

namespace {
QList<ST_COOKIE> ReadHandleCookies(CURL* handle) {
    QList<ST_COOKIE> cookies;
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_COOKIELIST, &list) != CURLE_OK)
        return cookies;
    for (const curl_slist* item = list; item; item = item->next) {
        if (std::optional<ST_COOKIE> cookie = ParseNetscapeLine(QByteArray(item->data)))
            cookies.append(*cookie);
    }
    // libcurl leaves this list to the caller to free; the cookies above hold their own copies.
    curl_slist_free_all(list);
    return cookies;
}
} // namespace

CCurlCookieSession::CCurlCookieSession(CURL* handle) : m_handle(handle) {
    curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
    for (const ST_COOKIE& cookie : CCookieJar::Instance().Cookies()) {
        const QByteArray line = FormatNetscapeLine(cookie);
        if (!line.isEmpty())
            curl_easy_setopt(handle, CURLOPT_COOKIELIST, line.constData());
    }
    // What the handle accepted, so that a cookie libcurl refused is not taken
    // for one that a response removed.
    m_loaded = ReadHandleCookies(handle);
}

void CCurlCookieSession::StoreChanges() const {
    CCookieJar::Instance().MergeChanges(m_loaded, ReadHandleCookies(m_handle));
}
