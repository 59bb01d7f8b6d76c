// The defaults of what the web API listing is told by the settings: the query
// document ids of the site's own pages and the bounds of one listing. The
// settings take their defaults from here, so that each is written once.
#pragma once

#include <QString>

// The query ids the site sent in November 2026. The service rotates them
// every few weeks: the ids read from the site's scripts (QueryIds.h), and an
// id set in the INI file, come before these.
inline const QString kLoggedInQueryDocId = QStringLiteral("29104886249145907");
inline const QString kLoggedOutQueryDocId = QStringLiteral("28904005159232689");
inline const QString kPostQueryDocId = QStringLiteral("27128499623469141");
// The visitor's post query, by media id; the site's scripts do not name it.
inline const QString kVisitorPostQueryDocId = QStringLiteral("27130156389949648");
// The site's queries of an account's other kinds (signed in, November 2026).
inline const QString kHighlightsTrayQueryDocId = QStringLiteral("26970053832668570");
inline const QString kHighlightsQueryDocId = QStringLiteral("28325328583775973");
inline const QString kStoriesQueryDocId = QStringLiteral("28739385832429456");
inline const QString kReelsTabQueryDocId = QStringLiteral("28728438306809751");
inline const QString kTaggedQueryDocId = QStringLiteral("29133849526209643");
// Reels asked for in one reels_media request at most.
constexpr int kReelsPerRequest = 5;
// Cursors and page keys are the service's to choose; longer ones are refused
// rather than kept and sent back.
constexpr qsizetype kLongestCursor = 4096;
constexpr int kDefaultMaxPages = 20000;
