#include "net/CookieJar.h"

#include "util/FileHelpers.h"

#include <QDateTime>

namespace {
qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

// Equal for cookies of the same slot (ST_COOKIE::SameSlot): domain in any
// letter case, path and name.
QString SlotKey(const ST_COOKIE& cookie) {
    return cookie.domain.toLower() + QChar(0) + cookie.path + QChar(0) + cookie.name;
}

QHash<QString, const ST_COOKIE*> BySlot(const QList<ST_COOKIE>& cookies) {
    QHash<QString, const ST_COOKIE*> bySlot;
    bySlot.reserve(cookies.size());
    for (const ST_COOKIE& cookie : cookies) {
        const QString key = SlotKey(cookie);
        if (!bySlot.contains(key)) // the first of a slot counts, as a list search finds it
            bySlot.insert(key, &cookie);
    }
    return bySlot;
}
} // namespace

CCookieJar& CCookieJar::Instance() {
    static CCookieJar jar;
    return jar;
}

void CCookieJar::SetLocked(const ST_COOKIE& cookie, qint64 now) {
    if (cookie.IsExpiredAt(now))
        m_cookies.remove(SlotKey(cookie));
    else
        m_cookies.insert(SlotKey(cookie), cookie);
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
    return m_cookies.remove(SlotKey(slot));
}

void CCookieJar::Clear() {
    const std::lock_guard lock(m_mutex);
    m_cookies.clear();
}

int CCookieJar::LoadNetscapeFile(const QString& filePath, QString* problem) {
    QByteArray content;
    const LocalFileStatus status = ReadRegularFile(filePath, kMaxFileBytes, content);
    if (status != LocalFileStatus::Ok) {
        if (problem)
            *problem = LocalFileProblem(status, filePath, kMaxFileBytes);
        return -1;
    }
    const qint64 now = Now();
    int taken = 0;
    const std::lock_guard lock(m_mutex);
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        const std::optional<ST_COOKIE> cookie =
            ParseNetscapeLine(content.sliced(start, end - start));
        start = end + 1;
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
    live.reserve(m_cookies.size());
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
    const QHash<QString, const ST_COOKIE*> beforeSlots = BySlot(before);
    const QHash<QString, const ST_COOKIE*> afterSlots = BySlot(after);
    const std::lock_guard lock(m_mutex);
    for (const ST_COOKIE& cookie : after) {
        const ST_COOKIE* old = beforeSlots.value(SlotKey(cookie));
        if (!old || !(*old == cookie))
            SetLocked(cookie, now);
    }
    for (const ST_COOKIE& cookie : before) {
        const QString key = SlotKey(cookie);
        if (afterSlots.contains(key))
            continue;
        const auto it = m_cookies.constFind(key);
        if (it != m_cookies.cend() && *it == cookie)
            m_cookies.erase(it);
    }
}
