// The defaults of what the web API listing is told by the settings: the query
// document ids of the site's own pages and the bounds of one listing. The
// settings take their defaults from here, so that each is written once.
#pragma once

#include <QString>

// The service retires query ids from time to time, so they are settings. The
// logged-out query has no working id known: empty skips it.
inline const QString kLoggedInQueryDocId = QStringLiteral("34579740524958711");
inline const QString kLoggedOutQueryDocId;
inline const QString kPostQueryDocId = QStringLiteral("27128499623469141");
// Cursors and page keys are the service's to choose; longer ones are refused
// rather than kept and sent back.
constexpr qsizetype kLongestCursor = 4096;
constexpr int kDefaultMaxPages = 20000;
