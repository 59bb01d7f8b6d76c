// Where a request may go and what it may carry there: the origin of an
// address (scheme, host and port) and the headers that belong to it.
#pragma once

#include <QString>
#include <QUrl>

bool IsHttps(const QUrl& url);
// An absolute http or https address with a host.
bool IsWebUrl(const QUrl& url);
// Same scheme, host (any letter case) and port, a missing port being the
// scheme's own.
bool SameOrigin(const QUrl& a, const QUrl& b);
// Whether a block of header lines holds a header that carries a session or a
// token (Authorization, Cookie, X-CSRFToken, X-IG-WWW-Claim, X-FB-LSD): such
// a request is never carried to another origin.
bool CarriesSecrets(const QString& headers);
