// One HTTP cookie, its line in the Netscape cookies.txt format (the format
// that browsers export) and its Set-Cookie form.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

struct ST_COOKIE {
    QString name;
    QString value;
    // ".example.com" is sent to example.com and all its subdomains;
    // "example.com" to that host only.
    QString domain;
    QString path = QStringLiteral("/");
    qint64 expires = 0; // seconds since 1970 UTC; 0 = ends with the session
    bool secure = false;
    bool httpOnly = false;

    bool IncludesSubdomains() const { return domain.startsWith(u'.'); }
    bool IsExpiredAt(qint64 now) const { return expires > 0 && expires <= now; }
    // Whether the cookie would go to this host name (case-insensitive).
    bool MatchesHost(const QString& host) const;
    // Whether the cookie would go with a request for this path: the same path
    // or one below it.
    bool MatchesPath(QStringView requestPath) const;
    // Same domain, path and name: a newer copy replaces the older one.
    bool SameSlot(const ST_COOKIE& other) const;
    bool operator==(const ST_COOKIE& other) const = default;
};

// The cookie as one cookies.txt line (no line end); empty when a field holds a
// tab or a line break, which the format cannot carry.
QByteArray FormatNetscapeLine(const ST_COOKIE& cookie);
// Reads one cookies.txt line; none for comments, blank or malformed lines.
// "#HttpOnly_" before the domain marks an HTTP-only cookie.
std::optional<ST_COOKIE> ParseNetscapeLine(QByteArray line);

// The cookie of one Set-Cookie header value that a response to host and
// requestPath sends, as a browser takes it: none when it is malformed or
// names a domain the host does not belong to. A cookie that the header
// removes (Max-Age 0, an expiry in the past) comes back expired at now.
std::optional<ST_COOKIE> ParseSetCookie(QByteArrayView header, const QString& host,
                                        QStringView requestPath, qint64 now);

// Whether the host name is an IPv4 or IPv6 address, which has no parent
// domain to share cookies with.
bool IsAddressLiteral(QStringView host);
