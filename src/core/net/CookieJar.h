// The process-wide cookie jar. Every request sends the cookies of the jar that
// match its address and stores what the response sets; the login browser and
// cookies.txt files feed it. Cookies are kept by domain, so that a request
// looks only at the cookies of its own host and its parent domains, however
// many other sites a browser export brings. The jar is bounded as browsers
// bound theirs, so that no server can grow the requests' Cookie header past
// what servers take: a cookie larger than kMaxCookieBytes is not taken, and a
// site (a registrable domain, see PublicSuffix.h) keeps kMaxCookiesPerSite at
// most, the jar kMaxCookies; past either, the oldest go first. Safe for use
// from any thread.
#pragma once

#include "net/Cookie.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <mutex>

class CCookieJar {
public:
    static CCookieJar& Instance();

    CCookieJar() = default;
    CCookieJar(const CCookieJar&) = delete;
    CCookieJar& operator=(const CCookieJar&) = delete;

    // Name and value together, in UTF-8.
    static constexpr qsizetype kMaxCookieBytes = 4096;
    static constexpr int kMaxCookiesPerSite = 50;
    static constexpr int kMaxCookies = 3000;

    // Adds the cookie or replaces the one with the same domain, path and name
    // (which keeps its age); a cookie that has expired removes that one
    // instead, one that is too large changes nothing.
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

    // The cookies that have not expired, the oldest first.
    QList<ST_COOKIE> Cookies() const;
    // The value of the named cookie that a request to host would carry (the
    // longest domain and path win); empty when there is none.
    QString Value(const QString& host, const QString& name) const;

    // The Cookie header value ("a=1; b=2") for a request to host and path,
    // longer paths first; secure cookies only over a secure connection.
    // Empty when no cookie matches.
    QByteArray HeaderFor(const QString& host, QStringView path, bool secureConnection) const;
    // Stores the cookie of one Set-Cookie header value of a response to host
    // and path (or removes the one it expires); a malformed cookie or one for
    // a domain the host does not belong to is ignored.
    void StoreSetCookie(QByteArrayView header, const QString& host, QStringView path);

private:
    struct ST_KEPTCOOKIE {
        ST_COOKIE cookie;
        quint64 created = 0; // order of arrival in the jar: the smaller, the older
    };
    using Slots = QHash<QString, ST_KEPTCOOKIE>; // by SlotKey: one per domain, path and name
    // Where a kept cookie lives, and the site it counts for.
    struct ST_SLOTPLACE {
        QString domain;
        QString slot;
        QString site;
    };

    // Whether the cookie was taken (an expired one only removes its slot).
    bool SetLocked(const ST_COOKIE& cookie, qint64 now);
    bool EraseLocked(const QString& bareDomain, const QString& slot);
    // The cookie of a place of m_byAge (which is always in m_byDomain).
    const ST_COOKIE& KeptLocked(const ST_SLOTPLACE& where) const;
    // Drops expired cookies, then the oldest, until site and jar are within bounds.
    void BoundLocked(const QString& site, qint64 now);
    // Calls visit for each cookie that may go to host (domain matching only).
    template <typename Visit>
    void ForEachOfHostLocked(const QString& host, qint64 now, Visit visit) const;

    mutable std::mutex m_mutex;
    // By the cookie's domain in lower case without its leading dot.
    QHash<QString, Slots> m_byDomain;
    std::map<quint64, ST_SLOTPLACE> m_byAge; // every kept cookie, the oldest first
    QHash<QString, int> m_perSite;           // how many cookies each site keeps
    quint64 m_nextCreated = 0;
};
