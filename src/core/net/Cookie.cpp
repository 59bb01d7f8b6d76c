#include "net/Cookie.h"

#include <QList>

namespace {
const QByteArray kHttpOnlyPrefix = QByteArrayLiteral("#HttpOnly_");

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
    const QStringView bare = QStringView(own).mid(1);
    return wanted == bare || wanted.endsWith(own);
}

bool ST_COOKIE::SameSlot(const ST_COOKIE& other) const {
    return name == other.name && path == other.path &&
           domain.compare(other.domain, Qt::CaseInsensitive) == 0;
}

QByteArray FormatNetscapeLine(const ST_COOKIE& cookie) {
    for (const QString* field : {&cookie.name, &cookie.value, &cookie.domain, &cookie.path}) {
        if (HoldsLineBreakOrTab(*field))
            return {};
    }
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
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    ST_COOKIE cookie;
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
