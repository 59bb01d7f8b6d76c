// One HTTP cookie and its line in the Netscape cookies.txt format, the format
// that browsers export and libcurl reads and writes.
#pragma once

#include <QByteArray>
#include <QString>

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
