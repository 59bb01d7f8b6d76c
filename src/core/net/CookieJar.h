// The process-wide cookie jar. Every request sends the cookies of the jar that
// match its address and stores what the response sets; the login browser and
// cookies.txt files feed it. Safe for use from any thread.
#pragma once

#include "net/Cookie.h"

#include <QHash>
#include <QList>
#include <QString>

#include <mutex>

class CCookieJar {
public:
    static CCookieJar& Instance();

    CCookieJar() = default;
    CCookieJar(const CCookieJar&) = delete;
    CCookieJar& operator=(const CCookieJar&) = delete;

    // Adds the cookie or replaces the one with the same domain, path and name;
    // a cookie that has expired removes that one instead.
    void SetCookie(const ST_COOKIE& cookie);
    void Insert(const QString& name, const QString& value, const QString& domain,
                const QString& path, qint64 expires, bool secure, bool httpOnly);
    bool Remove(const QString& domain, const QString& path, const QString& name);
    void Clear();

    // A cookies.txt larger than this is refused, not read.
    static constexpr qint64 kMaxFileBytes = qint64(16) * 1024 * 1024;

    // Takes the cookies of a Netscape cookies.txt file, in time linear in its
    // size. Returns how many were taken (expired ones are not), or -1 when the
    // file cannot be read, is no regular file or is larger than kMaxFileBytes;
    // problem (when given) then says why.
    int LoadNetscapeFile(const QString& filePath, QString* problem = nullptr);

    // The cookies that have not expired, in no particular order.
    QList<ST_COOKIE> Cookies() const;
    // The value of the named cookie that a request to host would carry (the
    // longest domain and path win); empty when there is none.
    QString Value(const QString& host, const QString& name) const;

    // Applies what one request changed: cookies of `after` that are new or
    // differ from `before` are stored, and those of `before` missing from
    // `after` are removed, unless another request has changed them meanwhile.
    void MergeChanges(const QList<ST_COOKIE>& before, const QList<ST_COOKIE>& after);

private:
    void SetLocked(const ST_COOKIE& cookie, qint64 now);

    mutable std::mutex m_mutex;
    QHash<QString, ST_COOKIE> m_cookies; // by SlotKey: one cookie per domain, path and name
};
