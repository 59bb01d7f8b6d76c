// One store of trusted certificates for every TLS connection of the process.
//
// libcurl over OpenSSL 3 reads and decodes its whole CA bundle for each new
// connection (and caches it only per multi handle, of which every worker has
// its own): with a hundred and more certificates that is tens of milliseconds
// of processor time per connection, more than the pictures themselves cost on
// a small machine. The store is read once, from the same bundle and folder
// libcurl would read, and handed to each connection; the checks themselves are
// unchanged.
#pragma once

#include <curl/curl.h>

// Makes the transfer use the shared store when libcurl runs on OpenSSL and the
// store could be read; otherwise leaves libcurl's own loading in place.
void UseSharedTrustStore(CURL* easy);
