#include "net/Cookie.h"

#include "net/PublicSuffix.h"

#include <QList>

#include <curl/curl.h>

#include <algorithm>

namespace {
const QByteArray kHttpOnlyPrefix = QByteArrayLiteral("#HttpOnly_");

// A NUL counts too, because it would end the line early for a reader that takes it as a C string.
bool HoldsLineBreakOrTab(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0))
            return true;
    }
    return false;
}

QByteArray Flag(bool on) {
    return on ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
}
} // namespace

bool ST_COOKIE::MatchesHost(const QString& host) const {
    QString wanted = host.toLower();
    if (wanted.startsWith(u'.'))
        wanted.remove(0, 1);
    const QString own = domain.toLower();
    if (!IncludesSubdomains())
        return wanted == own;
    // With ".example.com", the host "example.com" equals the bare name and "a.example.com" ends
    // with the dotted one. "badexample.com" does neither, since the dot is part of the suffix.
    const QStringView bare = QStringView(own).mid(1);
    return wanted == bare || wanted.endsWith(own);
}

// The dot counts in the domain, so a host-only cookie and a subdomain cookie of one name take
// separate slots.
bool ST_COOKIE::SameSlot(const ST_COOKIE& other) const {
    return name == other.name && path == other.path &&
           domain.compare(other.domain, Qt::CaseInsensitive) == 0;
}

QByteArray FormatNetscapeLine(const ST_COOKIE& cookie) {
    for (const QString* field : {&cookie.name, &cookie.value, &cookie.domain, &cookie.path}) {
        if (HoldsLineBreakOrTab(*field))
            return {};
    }
    // ParseNetscapeLine would refuse such a line, as it strips the dot and then finds no domain.
    if (cookie.name.isEmpty() || cookie.domain.isEmpty() || cookie.domain == u".")
        return {};
    QByteArray line;
    if (cookie.httpOnly)
        line += kHttpOnlyPrefix;
    line += cookie.domain.toUtf8() + '\t' + Flag(cookie.IncludesSubdomains()) + '\t' +
            cookie.path.toUtf8() + '\t' + Flag(cookie.secure) + '\t' +
            QByteArray::number(cookie.expires) + '\t' + cookie.name.toUtf8() + '\t' +
            cookie.value.toUtf8();
    return line;
}

std::optional<ST_COOKIE> ParseNetscapeLine(QByteArray line) {
    // Only line ends are stripped: a final tab stands for an empty value and has to survive.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    ST_COOKIE cookie;
    // This test comes before the one for comments, because the prefix itself starts with '#'.
    if (line.startsWith(kHttpOnlyPrefix)) {
        cookie.httpOnly = true;
        line.remove(0, kHttpOnlyPrefix.size());
    } else if (line.startsWith('#')) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = line.split('\t');
    // A cookie with an empty value may lose its last tab on the way.
    if (fields.size() != 7 && fields.size() != 6)
        return std::nullopt;
    // The dot is dropped here and set again from the second field alone: ".example.com" with FALSE
    // becomes the host-only "example.com".
    QString domain = QString::fromUtf8(fields[0]).trimmed().toLower();
    if (domain.startsWith(u'.'))
        domain.remove(0, 1);
    const bool subdomains = fields[1].compare("TRUE", Qt::CaseInsensitive) == 0;
    bool numberOk = false;
    cookie.expires = fields[4].trimmed().toLongLong(&numberOk);
    if (domain.isEmpty() || fields[5].isEmpty() || !numberOk || cookie.expires < 0)
        return std::nullopt;
    cookie.domain = subdomains ? u'.' + domain : domain;
    cookie.path = fields[2].isEmpty() ? QStringLiteral("/") : QString::fromUtf8(fields[2]);
    cookie.secure = fields[3].compare("TRUE", Qt::CaseInsensitive) == 0;
    cookie.name = QString::fromUtf8(fields[5]);
    cookie.value = fields.size() == 7 ? QString::fromUtf8(fields[6]) : QString();
    return cookie;
}

bool ST_COOKIE::MatchesPath(QStringView requestPath) const {
    if (path.isEmpty() || path == u"/")
        return true;
    if (!requestPath.startsWith(path))
        return false;
    // "/a" covers "/a" and "/a/b" but not "/ab". The size test comes first, so the index is only
    // used on a longer request path.
    return requestPath.size() == path.size() || path.endsWith(u'/') ||
           requestPath[path.size()] == u'/';
}

// A colon is enough for IPv6, as a host name cannot hold one. Otherwise digits and dots alone
// count as an address, without a check of their number or range.
bool IsAddressLiteral(QStringView host) {
    if (host.contains(u':'))
        return true;
    return !host.isEmpty() && std::all_of(host.begin(), host.end(), [](QChar c) {
        return c == u'.' || (c >= u'0' && c <= u'9');
    });
}

namespace {
// The folder of the request's path: where a cookie without a Path applies.
QString DefaultPath(QStringView requestPath) {
    // "/a/b.html" gives "/a"; in "/b.html" the last slash is at 0, which gives "/".
    const qsizetype slash = requestPath.lastIndexOf(u'/');
    if (!requestPath.startsWith(u'/') || slash <= 0)
        return QStringLiteral("/");
    return requestPath.first(slash).toString();
}

// The cookie's domain as the response asks for it, or none when the host may
// not set a cookie for that domain (another site, a public suffix such as
// "com" or "co.uk"). A host that is itself a public suffix keeps its cookie
// to itself.
std::optional<QString> DomainFor(QByteArrayView attribute, const QString& host) {
    QString wanted = QString::fromUtf8(attribute).trimmed().toLower();
    while (wanted.startsWith(u'.'))
        wanted.remove(0, 1);
    if (wanted.isEmpty())
        return host;
    if (wanted == host)
        return IsAddressLiteral(host) || IsPublicSuffix(wanted) ? host : u'.' + wanted;
    if (IsAddressLiteral(host) || !host.endsWith(u'.' + wanted) || IsPublicSuffix(wanted))
        return std::nullopt;
    return u'.' + wanted;
}
} // namespace

std::optional<ST_COOKIE> ParseSetCookie(QByteArrayView header, const QString& host,
                                        QStringView requestPath, qint64 now) {
    const QList<QByteArrayView> parts = [&] {
        QList<QByteArrayView> list;
        qsizetype start = 0;
        // The bound is inclusive so that even an empty header yields one part, which parts.front()
        // below relies on.
        while (start <= header.size()) {
            qsizetype end = header.indexOf(';', start);
            if (end < 0)
                end = header.size();
            list.append(header.sliced(start, end - start).trimmed());
            start = end + 1;
        }
        return list;
    }();
    // Only the first '=' separates: "a=b=c" is the cookie a with the value "b=c". A missing name
    // or '=' refuses the header.
    const qsizetype equals = parts.front().indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    ST_COOKIE cookie;
    const QString lowerHost = host.toLower();
    cookie.name = QString::fromUtf8(parts.front().first(equals).trimmed());
    cookie.value = QString::fromUtf8(parts.front().sliced(equals + 1).trimmed());
    if (cookie.name.isEmpty() || lowerHost.isEmpty())
        return std::nullopt;
    cookie.domain = lowerHost;
    cookie.path = DefaultPath(requestPath);
    std::optional<qint64> maxAge;
    // A repeated attribute overwrites the earlier one, but a single refused Domain drops the whole
    // cookie.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf('=');
        const QByteArray key =
            (eq < 0 ? parts[i] : parts[i].first(eq)).trimmed().toByteArray().toLower();
        const QByteArrayView value = eq < 0 ? QByteArrayView() : parts[i].sliced(eq + 1).trimmed();
        if (key == "domain") {
            const std::optional<QString> domain = DomainFor(value, lowerHost);
            if (!domain)
                return std::nullopt;
            cookie.domain = *domain;
        } else if (key == "path") {
            if (value.startsWith('/'))
                cookie.path = QString::fromUtf8(value);
        } else if (key == "max-age") {
            bool ok = false;
            const qint64 seconds = value.toByteArray().toLongLong(&ok);
            if (ok)
                maxAge = seconds;
        } else if (key == "expires" && !maxAge) {
            const time_t when = curl_getdate(value.toByteArray().constData(), nullptr);
            // A date at or before 1970 is raised to 1, since 0 would turn the cookie into a
            // session cookie.
            if (when != time_t(-1))
                cookie.expires = std::max<qint64>(qint64(when), 1);
        } else if (key == "secure") {
            cookie.secure = true;
        } else if (key == "httponly") {
            cookie.httpOnly = true;
        }
    }
    // Max-Age 60 at now 1000 gives 1060, and 0 or less gives 1, which is in the past. The upper
    // bound keeps a huge Max-Age from overflowing the sum.
    if (maxAge) // wins over Expires wherever it stands
        cookie.expires = *maxAge <= 0 ? 1 : now + std::min<qint64>(*maxAge, qint64(1) << 40);
    else if (cookie.expires > 0 && cookie.expires <= now)
        cookie.expires = 1;
    return cookie;
}
