#include "net/CookieJar.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>

namespace {
qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

const ST_COOKIE* FindIn(const QList<ST_COOKIE>& cookies, const ST_COOKIE& slot) {
    const auto it = std::find_if(cookies.cbegin(), cookies.cend(),
                                 [&](const ST_COOKIE& c) { return c.SameSlot(slot); });
    return it == cookies.cend() ? nullptr : &*it;
}
} // namespace

CCookieJar& CCookieJar::Instance() {
    static CCookieJar jar;
    return jar;
}

qsizetype CCookieJar::FindLocked(const ST_COOKIE& slot) const {
    for (qsizetype i = 0; i < m_cookies.size(); ++i) {
        if (m_cookies[i].SameSlot(slot))
            return i;
    }
    return -1;
}

void CCookieJar::SetLocked(const ST_COOKIE& cookie, qint64 now) {
    const qsizetype at = FindLocked(cookie);
    if (cookie.IsExpiredAt(now)) {
        if (at >= 0)
            m_cookies.removeAt(at);
    } else if (at >= 0) {
        m_cookies[at] = cookie;
    } else {
        m_cookies.append(cookie);
    }
}

void CCookieJar::SetCookie(const ST_COOKIE& cookie) {
    if (cookie.name.isEmpty() || cookie.domain.isEmpty())
        return;
    const std::lock_guard lock(m_mutex);
    SetLocked(cookie, Now());
}

void CCookieJar::Insert(const QString& name, const QString& value, const QString& domain,
                        const QString& path, qint64 expires, bool secure, bool httpOnly) {
    SetCookie({name, value, domain, path.isEmpty() ? QStringLiteral("/") : path, expires, secure,
               httpOnly});
}

bool CCookieJar::Remove(const QString& domain, const QString& path, const QString& name) {
    ST_COOKIE slot;
    slot.domain = domain;
    slot.path = path;
    slot.name = name;
    const std::lock_guard lock(m_mutex);
    const qsizetype at = FindLocked(slot);
    if (at < 0)
        return false;
    m_cookies.removeAt(at);
    return true;
}

void CCookieJar::Clear() {
    const std::lock_guard lock(m_mutex);
    m_cookies.clear();
}

int CCookieJar::LoadNetscapeFile(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray content = file.readAll();
    const qint64 now = Now();
    int taken = 0;
    const std::lock_guard lock(m_mutex);
    for (const QByteArray& line : content.split('\n')) {
        const std::optional<ST_COOKIE> cookie = ParseNetscapeLine(line);
        if (!cookie || cookie->IsExpiredAt(now))
            continue;
        SetLocked(*cookie, now);
        ++taken;
    }
    return taken;
}

QList<ST_COOKIE> CCookieJar::Cookies() const {
    const qint64 now = Now();
    QList<ST_COOKIE> live;
    const std::lock_guard lock(m_mutex);
    for (const ST_COOKIE& cookie : m_cookies) {
        if (!cookie.IsExpiredAt(now))
            live.append(cookie);
    }
    return live;
}

QString CCookieJar::Value(const QString& host, const QString& name) const {
    const qint64 now = Now();
    const std::lock_guard lock(m_mutex);
    const ST_COOKIE* best = nullptr;
    for (const ST_COOKIE& cookie : m_cookies) {
        if (cookie.name != name || cookie.IsExpiredAt(now) || !cookie.MatchesHost(host))
            continue;
        const auto precision = [](const ST_COOKIE& c) {
            return std::pair(c.domain.size() - (c.IncludesSubdomains() ? 1 : 0), c.path.size());
        };
        if (!best || precision(cookie) > precision(*best))
            best = &cookie;
    }
    return best ? best->value : QString();
}

void CCookieJar::MergeChanges(const QList<ST_COOKIE>& before, const QList<ST_COOKIE>& after) {
    const qint64 now = Now();
    const std::lock_guard lock(m_mutex);
    for (const ST_COOKIE& cookie : after) {
        const ST_COOKIE* old = FindIn(before, cookie);
        if (!old || !(*old == cookie))
            SetLocked(cookie, now);
    }
    for (const ST_COOKIE& cookie : before) {
        if (FindIn(after, cookie))
            continue;
        const qsizetype at = FindLocked(cookie);
        if (at >= 0 && m_cookies[at] == cookie)
            m_cookies.removeAt(at);
    }
}
