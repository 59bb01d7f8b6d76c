#include "net/CookieJar.h"

#include "net/PublicSuffix.h"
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

QString BareDomain(const QString& domain) {
    return (domain.startsWith(u'.') ? domain.mid(1) : domain).toLower();
}
// A name or value that could end the header line or the cookie is never sent.
bool FitsCookieHeader(const ST_COOKIE& cookie) {
    const auto plain = [](const QString& text, bool isName) {
        return std::all_of(text.cbegin(), text.cend(), [isName](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() != 0x7f && c != u';' &&
                   !(isName && c == u'=');
        });
    };
    return plain(cookie.name, true) && plain(cookie.value, false);
}

bool IsTooLarge(const ST_COOKIE& cookie) {
    return cookie.name.toUtf8().size() + cookie.value.toUtf8().size() > CCookieJar::kMaxCookieBytes;
}
} // namespace

CCookieJar& CCookieJar::Instance() {
    static CCookieJar jar;
    return jar;
}

bool CCookieJar::SetLocked(const ST_COOKIE& cookie, qint64 now) {
    const QString bare = BareDomain(cookie.domain);
    const QString slot = SlotKey(cookie);
    if (cookie.IsExpiredAt(now)) {
        EraseLocked(bare, slot);
        return false;
    }
    if (IsTooLarge(cookie))
        return false;
    Slots& bucket = m_byDomain[bare];
    if (const auto kept = bucket.find(slot); kept != bucket.end()) {
        kept->cookie = cookie;
        return true;
    }
    const quint64 created = m_nextCreated++;
    bucket.insert(slot, {cookie, created});
    const QString site = RegistrableDomain(bare);
    m_byAge.emplace(created, ST_SLOTPLACE{bare, slot, site});
    ++m_perSite[site];
    BoundLocked(site, now);
    return true;
}

const ST_COOKIE& CCookieJar::KeptLocked(const ST_SLOTPLACE& where) const {
    return m_byDomain.find(where.domain)->find(where.slot)->cookie;
}

bool CCookieJar::EraseLocked(const QString& bareDomain, const QString& slot) {
    const auto bucket = m_byDomain.find(bareDomain);
    if (bucket == m_byDomain.end())
        return false;
    const auto kept = bucket->constFind(slot);
    if (kept == bucket->cend())
        return false;
    if (const auto place = m_byAge.find(kept->created); place != m_byAge.end()) {
        if (const auto count = m_perSite.find(place->second.site);
            count != m_perSite.end() && --*count <= 0)
            m_perSite.erase(count);
        m_byAge.erase(place);
    }
    bucket->erase(kept);
    if (bucket->isEmpty())
        m_byDomain.erase(bucket);
    return true;
}

void CCookieJar::BoundLocked(const QString& site, qint64 now) {
    const auto overSite = [&] { return m_perSite.value(site) > kMaxCookiesPerSite; };
    const auto overAll = [&] { return m_byAge.size() > std::size_t(kMaxCookies); };
    if (!overSite() && !overAll())
        return;
    // Cookies that expired meanwhile go before any live one.
    for (auto place = m_byAge.begin(); place != m_byAge.end();) {
        const ST_SLOTPLACE where = place->second;
        ++place;
        if (KeptLocked(where).IsExpiredAt(now))
            EraseLocked(where.domain, where.slot);
    }
    while (overSite()) {
        const auto oldest =
            std::find_if(m_byAge.cbegin(), m_byAge.cend(),
                         [&site](const auto& entry) { return entry.second.site == site; });
        const ST_SLOTPLACE where = oldest->second;
        EraseLocked(where.domain, where.slot);
    }
    while (overAll()) {
        const ST_SLOTPLACE where = m_byAge.cbegin()->second;
        EraseLocked(where.domain, where.slot);
    }
}

template <typename Visit>
void CCookieJar::ForEachOfHostLocked(const QString& host, qint64 now, Visit visit) const {
    QString name = host.toLower();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // The host itself, then each parent domain; an address has no parents.
    const bool literal = IsAddressLiteral(name);
    for (qsizetype from = 0; from >= 0 && from < name.size();) {
        const auto bucket = m_byDomain.constFind(from == 0 ? name : name.mid(from));
        if (bucket != m_byDomain.cend()) {
            for (const ST_KEPTCOOKIE& kept : *bucket) {
                if (!kept.cookie.IsExpiredAt(now) && kept.cookie.MatchesHost(name))
                    visit(kept.cookie);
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
    ST_COOKIE slot;
    slot.domain = domain;
    slot.path = path;
    slot.name = name;
    const std::lock_guard lock(m_mutex);
    return EraseLocked(BareDomain(domain), SlotKey(slot));
}

void CCookieJar::Clear() {
    const std::lock_guard lock(m_mutex);
    m_byDomain.clear();
    m_byAge.clear();
    m_perSite.clear();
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
        if (cookie && !cookie->IsExpiredAt(now) && SetLocked(*cookie, now))
            ++taken;
    }
    return taken;
}

QList<ST_COOKIE> CCookieJar::Cookies() const {
    const qint64 now = Now();
    QList<ST_COOKIE> live;
    const std::lock_guard lock(m_mutex);
    for (const auto& entry : m_byAge) {
        const ST_COOKIE& cookie = KeptLocked(entry.second);
        if (!cookie.IsExpiredAt(now))
            live.append(cookie);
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
