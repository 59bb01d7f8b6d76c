/*
 * Keeps cookies in two levels of hash tables, first by bare domain and then by slot, behind one
 * mutex. The methods ending in Locked expect the caller to hold that mutex, which is not
 * recursive, so they must not call the public ones. Storing goes through SetLocked, which treats
 * an expired cookie as a removal. Cookies that expire while stored stay in place, and the readers
 * skip them.
 */
#include "net/CookieJar.h"

#include "util/FileHelpers.h"

#include <QDateTime>

#include <algorithm>

namespace {
qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

// Equal for cookies of the same slot (ST_COOKIE::SameSlot): domain in any
// letter case, path and name.
QString SlotKey(const ST_COOKIE& cookie) {
    // The NULs keep the parts apart: without them, path "/a" with name "b" and path "/" with name
    // "ab" would share a key.
    return cookie.domain.toLower() + QChar(0) + cookie.path + QChar(0) + cookie.name;
}

// ".example.com" and "example.com" land in the same bucket; their slot keys still differ by the
// dot.
QString BareDomain(const QString& domain) {
    return (domain.startsWith(u'.') ? domain.mid(1) : domain).toLower();
}
// A name or value that could end the header line or the cookie is never sent.
bool FitsCookieHeader(const ST_COOKIE& cookie) {
    // '=' is barred from names only, because the first one ends the name and later ones belong to
    // the value.
    const auto plain = [](const QString& text, bool isName) {
        return std::all_of(text.cbegin(), text.cend(), [isName](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() != 0x7f && c != u';' &&
                   !(isName && c == u'=');
        });
    };
    return plain(cookie.name, true) && plain(cookie.value, false);
}
} // namespace

CCookieJar& CCookieJar::Instance() {
    static CCookieJar jar;
    return jar;
}

void CCookieJar::SetLocked(const ST_COOKIE& cookie, qint64 now) {
    const QString bare = BareDomain(cookie.domain);
    if (!cookie.IsExpiredAt(now)) {
        m_byDomain[bare].insert(SlotKey(cookie), cookie);
        return;
    }
    // Uses find, as operator[] would create an empty bucket for a domain that has none.
    const auto bucket = m_byDomain.find(bare);
    if (bucket == m_byDomain.end())
        return;
    bucket->remove(SlotKey(cookie));
    if (bucket->isEmpty())
        m_byDomain.erase(bucket);
}

// The visitor gets references into the buckets being walked, so it must not change the jar, and
// pointers it keeps are good only while the lock is held.
template <typename Visit>
void CCookieJar::ForEachOfHostLocked(const QString& host, qint64 now, Visit visit) const {
    QString name = host.toLower();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // The host itself, then each parent domain; an address has no parents.
    const bool literal = IsAddressLiteral(name);
    // "a.example.com" is looked up whole, then from 2 as "example.com", then from 10 as "com"; no
    // further dot ends the loop.
    for (qsizetype from = 0; from >= 0 && from < name.size();) {
        const auto bucket = m_byDomain.constFind(from == 0 ? name : name.mid(from));
        if (bucket != m_byDomain.cend()) {
            for (const ST_COOKIE& cookie : *bucket) {
                // The bucket alone does not decide: a parent's bucket also holds host-only
                // cookies, which MatchesHost rejects for a subdomain.
                if (!cookie.IsExpiredAt(now) && cookie.MatchesHost(name))
                    visit(cookie);
            }
        }
        if (literal)
            break;
        const qsizetype dot = name.indexOf(u'.', from);
        from = dot < 0 ? -1 : dot + 1;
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
    // The slot needs the domain as stored: "example.com" does not remove a cookie of
    // ".example.com".
    ST_COOKIE slot;
    slot.domain = domain;
    slot.path = path;
    slot.name = name;
    const std::lock_guard lock(m_mutex);
    const auto bucket = m_byDomain.find(BareDomain(domain));
    if (bucket == m_byDomain.end() || !bucket->remove(SlotKey(slot)))
        return false;
    if (bucket->isEmpty())
        m_byDomain.erase(bucket);
    return true;
}

void CCookieJar::Clear() {
    const std::lock_guard lock(m_mutex);
    m_byDomain.clear();
}

int CCookieJar::LoadNetscapeFile(const QString& filePath, QString* problem) {
    QByteArray content;
    // The file is read before the lock is taken, so other threads do not wait for the disk.
    const LocalFileStatus status = ReadRegularFile(filePath, kMaxFileBytes, content);
    if (status != LocalFileStatus::Ok) {
        if (problem)
            *problem = LocalFileProblem(status, filePath, kMaxFileBytes);
        return -1;
    }
    const qint64 now = Now();
    int taken = 0;
    // Held over the whole loop, so other threads see none of the file's cookies or all of them.
    const std::lock_guard lock(m_mutex);
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        const std::optional<ST_COOKIE> cookie =
            ParseNetscapeLine(content.sliced(start, end - start));
        start = end + 1;
        // An expired line is skipped and, unlike in SetCookie, leaves a stored cookie of the same
        // slot alone.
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
    for (const Slots& bucket : m_byDomain) {
        for (const ST_COOKIE& cookie : bucket) {
            if (!cookie.IsExpiredAt(now))
                live.append(cookie);
        }
    }
    return live;
}

QString CCookieJar::Value(const QString& host, const QString& name) const {
    // Pairs compare the domain length first and the path length only on a tie; the dot is not
    // counted, so ".example.com" and "example.com" both give 11.
    const auto precision = [](const ST_COOKIE& c) {
        return std::pair(c.domain.size() - (c.IncludesSubdomains() ? 1 : 0), c.path.size());
    };
    const std::lock_guard lock(m_mutex);
    const ST_COOKIE* best = nullptr;
    ForEachOfHostLocked(host, Now(), [&](const ST_COOKIE& cookie) {
        if (cookie.name == name && (!best || precision(cookie) > precision(*best)))
            best = &cookie;
    });
    // The value is copied before the lock is released; best points into the jar.
    return best ? best->value : QString();
}

QByteArray CCookieJar::HeaderFor(const QString& host, QStringView path,
                                 bool secureConnection) const {
    QList<const ST_COOKIE*> sent;
    const std::lock_guard lock(m_mutex);
    ForEachOfHostLocked(host, Now(), [&](const ST_COOKIE& cookie) {
        if ((secureConnection || !cookie.secure) && cookie.MatchesPath(path) &&
            FitsCookieHeader(cookie))
            sent.append(&cookie);
    });
    // Stable, so that among equal path lengths the host's own cookies stay ahead of those of its
    // parent domains, as visited.
    std::stable_sort(sent.begin(), sent.end(), [](const ST_COOKIE* a, const ST_COOKIE* b) {
        return a->path.size() > b->path.size();
    });
    QByteArray header;
    for (const ST_COOKIE* cookie : sent) {
        if (!header.isEmpty())
            header += "; ";
        header += cookie->name.toUtf8() + '=' + cookie->value.toUtf8();
    }
    return header;
}

void CCookieJar::StoreSetCookie(QByteArrayView header, const QString& host, QStringView path) {
    // One time serves both parsing and storing, so a cookie that the parser marks as expired is
    // also removed by SetLocked.
    const qint64 now = Now();
    const std::optional<ST_COOKIE> cookie = ParseSetCookie(header, host, path, now);
    if (!cookie)
        return;
    const std::lock_guard lock(m_mutex);
    SetLocked(*cookie, now);
}
