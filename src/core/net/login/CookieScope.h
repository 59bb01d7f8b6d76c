// Which cookies a login brings into the jar: those of Instagram's own domains
// and of the hosts the program is pointed at (a mirror, or a server on this
// machine), never those of the other sites a browser has visited.
#pragma once

#include <QString>
#include <QStringList>

class CCookieScope {
public:
    // Instagram's domains and the given host names (ports are ignored).
    explicit CCookieScope(const QStringList& ownHosts = {});
    // Every cookie, for the program's own login window.
    static CCookieScope Everything();

    // Whether a cookie of this domain (".example.com" or "example.com") is taken.
    bool Takes(const QString& cookieDomain) const;

private:
    QStringList m_hosts; // lower case, without port
    bool m_everything = false;
};
