// The query ids of the site's own GraphQL requests, read from its pages and
// their scripts. The service rotates them every few weeks, so the ids a
// release knows go stale; the site's JavaScript names the current ones in its
// Relay operation modules,
//   __d("<Operation>_instagramRelayOperation",[],(function(…){….exports="<digits>"}),null)
// and some pages embed them as "queryID" next to a query's variables. The
// scripts are only ever read as text for those digits, never run, and only
// a few of them, from the hosts the caller allows.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The operations whose ids Kestrel asks the service with.
inline const QString kSignedInPostsOperation =
    QStringLiteral("PolarisProfilePostsTabContentQuery_connection");
inline const QString kSignedOutPostsOperation =
    QStringLiteral("PolarisLoggedOutDesktopWWWProfilePostsTabContentQuery_connection");
inline const QString kPostOperation = QStringLiteral("PolarisPostRootQuery");
// An account's other kinds, signed in.
inline const QString kHighlightsTrayOperation =
    QStringLiteral("PolarisProfileStoryHighlightsTrayContentQuery");
inline const QString kHighlightsOperation = QStringLiteral("PolarisStoriesV3HighlightsPageQuery");
inline const QString kStoriesOperation = QStringLiteral("PolarisStoriesV3ReelPageStandaloneQuery");
inline const QString kReelsTabOperation =
    QStringLiteral("PolarisProfileReelsTabContentQuery_connection");
inline const QString kTaggedOperation =
    QStringLiteral("PolarisProfileTaggedTabContentQuery_connection");

// Every operation above: the ids the site's pages and scripts are read for.
const QStringList& AskedOperations();

// How many scripts of one page are read at most.
constexpr int kMostScriptsRead = 8;

// The addresses of the scripts the page loads (<script src> and scripts it
// preloads), resolved against the page's address, in page order, without
// repeats: those on one of hosts ("host" or "host:port", any letter case)
// over http or https, at most most of them.
QStringList ScriptAddresses(const QByteArray& page, const QString& pageAddress,
                            const QStringList& hosts, int most = kMostScriptsRead);

// The ids of the wanted operations that the text names, operation -> digits.
QHash<QString, QString> FindQueryIds(const QByteArray& text, const QStringList& wanted);

// One script's text, or nothing (not found, too large, too slow, refused);
// referer is the page that names it.
using ScriptFetch =
    std::function<std::optional<QByteArray>(const QString& address, const QString& referer)>;

// The ids of the wanted operations named by the page or by the scripts it
// loads from hosts: scripts are read in page order until every wanted id is
// found or most of them have been read.
QHash<QString, QString> ScanQueryIds(const QByteArray& page, const QString& pageAddress,
                                     const QStringList& hosts, const QStringList& wanted,
                                     const ScriptFetch& fetch, int most = kMostScriptsRead);
