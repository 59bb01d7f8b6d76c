// The fetch: how the web API reader's requests go out with the request engine: the
// headers the site's own pages send to this API, the login cookies of the
// shared cookie jar, and the answer inflated for the JSON parser.
#pragma once

#include "net/URLSource2.h"
#include "sources/api/ApiAlbum.h"
#include "sources/api/ApiExchange.h"

#include <atomic>

// abort, when set and true, ends a running request at once. The returned
// fetch keeps the www-claim the service hands out for all its requests.
ApiRequestFetch MakeInstagramApiFetch(const std::atomic<bool>* abort);

// The header block of one API request; the CSRF token comes from the jar's
// csrftoken cookie for the address's host, when there is a usable one.
QString InstagramApiHeaders(const ST_APIREQUEST& request, const QString& wwwClaim);

// Whether the cookie jar holds a usable csrftoken for the host of the API base.
bool HasCsrfToken(const QString& apiBase);

// Whether the cookie jar holds a login session for the host of the API base.
bool HasInstagramSession(const QString& apiBase);
// The session cookies of the album's API host that the app interface's token
// is made of (ds_user_id and sessionid); left empty when the jar lacks them.
void TakeAppSession(ST_INSTAGRAMAPIALBUM& album);

// Why a request of the engine got no answer, from libcurl's result and the
// size of the answer (what arrived or what its head announced).
NetFailure NetFailureOf(int curlCode, bool timedOut, qint64 answerBytes);
// The larger of the body bytes that arrived and the announced Content-Length.
qint64 AnswerBytes(const CURLSource2& source);
