#include "net/login/CookieScope.h"

#include <QUrl>

namespace {
const QString INSTAGRAM_DOMAIN = QStringLiteral("instagram.com");

QString HostWithoutPort(const QString& hostAndPort) {
    const QUrl url(QStringLiteral("http://") + hostAndPort);
    return url.isValid() ? url.host().toLower() : hostAndPort.toLower();
}
} // namespace

CCookieScope::CCookieScope(const QStringList& ownHosts) {
    for (const QString& host : ownHosts) {
        const QString bare = HostWithoutPort(host.trimmed());
        if (!bare.isEmpty())
            m_hosts.append(bare);
    }
}

CCookieScope CCookieScope::Everything() {
    CCookieScope scope;
    scope.m_everything = true;
    return scope;
}

bool CCookieScope::Takes(const QString& cookieDomain) const {
    if (m_everything)
        return true;
    QString bare = cookieDomain.toLower();
    if (bare.startsWith(u'.'))
        bare.remove(0, 1);
    if (bare.isEmpty())
        return false;
    if (bare == INSTAGRAM_DOMAIN || bare.endsWith(u'.' + INSTAGRAM_DOMAIN))
        return true;
    // The host itself, or a parent domain of it with at least two labels.
    for (const QString& host : m_hosts) {
        if (bare == host || (bare.contains(u'.') && host.endsWith(u'.' + bare)))
            return true;
    }
    return false;
}
