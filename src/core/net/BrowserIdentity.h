// The one browser every request of a run presents itself as: pages, the web
// API and pictures alike. Instagram checks that the User-Agent and the client
// hints agree, so both come from here; a browser sends the hints on https
// only.
#pragma once

#include <QString>

// A current desktop Chrome.
extern const char kBrowserUserAgent[];

// "sec-ch-ua", "sec-ch-ua-mobile" and "sec-ch-ua-platform" of that browser,
// as header lines joined by CR LF.
QString ClientHintHeaders();

// The headers of a page the browser navigates to (the home page, an
// account's or a post's page): an HTML Accept and the Sec-Fetch set of a
// document; "same-origin" when referer is on the page's own origin, "none"
// (typed into the address bar) without one. The site embeds its data and
// tokens only in pages asked for this way.
QString NavigationHeaders(const QString& address, const QString& referer);
