#include "sources/api/QueryIdScan.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

const QStringList& AskedOperations() {
    static const QStringList operations{kSignedInPostsOperation, kSignedOutPostsOperation,
                                        kPostOperation,          kHighlightsTrayOperation,
                                        kHighlightsOperation,    kStoriesOperation,
                                        kReelsTabOperation,      kTaggedOperation};
    return operations;
}

namespace {

// How far before an embedded "queryID" the name of its operation may stand.
constexpr qsizetype kNameReach = 1500;

bool OnHost(const QUrl& url, const QStringList& hosts) {
    if (url.scheme() != u"https"_s && url.scheme() != u"http"_s)
        return false;
    for (const QString& allowed : hosts) {
        const QUrl host(u"//"_s + allowed.trimmed());
        if (host.host().isEmpty() || host.host().compare(url.host(), Qt::CaseInsensitive) != 0)
            continue;
        if (host.port() == url.port())
            return true;
    }
    return false;
}

QString Unescaped(QString address) {
    return address.replace(u"&amp;"_s, u"&"_s).replace(u"\\/"_s, u"/"_s);
}

// Where the nearest wanted operation's name stands before at; the name itself.
QString NameBefore(const QString& text, qsizetype at, const QStringList& wanted) {
    const qsizetype from = std::max<qsizetype>(0, at - kNameReach);
    const QStringView window = QStringView(text).mid(from, at - from);
    QString best;
    qsizetype bestAt = -1;
    for (const QString& name : wanted) {
        for (qsizetype i = window.lastIndexOf(name); i >= 0;
             i = i > 0 ? window.lastIndexOf(name, i - 1) : -1) {
            // The name whole: "…Query" must not be the start of "…Query_connection".
            const qsizetype end = i + name.size();
            const QStringView rest = window.mid(end);
            const bool whole = rest.isEmpty() || rest.startsWith(u"RelayPreloader"_s) ||
                               !(rest.front().isLetterOrNumber() || rest.front() == u'_');
            if (whole) {
                if (i > bestAt) {
                    bestAt = i;
                    best = name;
                }
                break;
            }
        }
    }
    return best;
}

} // namespace

QStringList ScriptAddresses(const QByteArray& page, const QString& pageAddress,
                            const QStringList& hosts, int most) {
    static const QRegularExpression scriptTag(uR"re(<script\b[^>]*?\bsrc\s*=\s*"([^"]+)")re"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression preloadTag(
        uR"re(<link\b(?=[^>]*\bas\s*=\s*"script")[^>]*?\bhref\s*=\s*"([^"]+)")re"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(page);
    const QUrl base(pageAddress);
    QStringList addresses;
    QSet<QString> seen;
    for (const QRegularExpression* tag : {&scriptTag, &preloadTag}) {
        for (auto it = tag->globalMatch(text); it.hasNext() && addresses.size() < most;) {
            const QUrl url = base.resolved(QUrl(Unescaped(it.next().captured(1))));
            const QString address = url.toString(QUrl::FullyEncoded);
            if (!url.isValid() || !OnHost(url, hosts) || seen.contains(address))
                continue;
            seen.insert(address);
            addresses.append(address);
        }
    }
    return addresses;
}

QHash<QString, QString> FindQueryIds(const QByteArray& bytes, const QStringList& wanted) {
    // The argument names vary; some modules begin with "use strict".
    static const QRegularExpression module(
        uR"re(__d\(\s*"([A-Za-z0-9_$]+)_instagramRelayOperation"\s*,\s*\[\s*\]\s*,\s*\(?\s*)re"
        uR"re(function\s*\([^)]{0,200}\)\s*\{\s*(?:["']use strict["']\s*;?\s*)?)re"
        uR"re([A-Za-z_$][\w$]{0,40}\.exports\s*=\s*["'](\d{1,24})["'])re"_s);
    static const QRegularExpression embedded(uR"re("queryID"\s*:\s*"(\d{1,24})")re"_s);
    const QString text = QString::fromUtf8(bytes);
    QHash<QString, QString> ids;
    for (auto it = module.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        if (wanted.contains(name) && !ids.contains(name))
            ids.insert(name, match.captured(2));
    }
    for (auto it = embedded.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = NameBefore(text, match.capturedStart(), wanted);
        if (!name.isEmpty() && !ids.contains(name))
            ids.insert(name, match.captured(1));
    }
    return ids;
}

QHash<QString, QString> ScanQueryIds(const QByteArray& page, const QString& pageAddress,
                                     const QStringList& hosts, const QStringList& wanted,
                                     const ScriptFetch& fetch, int most) {
    QHash<QString, QString> ids = FindQueryIds(page, wanted);
    const auto allFound = [&] {
        return std::all_of(wanted.cbegin(), wanted.cend(),
                           [&](const QString& name) { return ids.contains(name); });
    };
    for (const QString& address : ScriptAddresses(page, pageAddress, hosts, most)) {
        if (allFound())
            break;
        if (const std::optional<QByteArray> script = fetch(address, pageAddress)) {
            const QHash<QString, QString> found = FindQueryIds(*script, wanted);
            for (auto it = found.cbegin(); it != found.cend(); ++it)
                if (!ids.contains(it.key()))
                    ids.insert(it.key(), it.value());
        }
    }
    return ids;
}
