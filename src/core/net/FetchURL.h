// Page and file retrieval: a request with attempts, a pause between them and
// an optional check of the answer's content.
#pragma once

#include "net/URLSource2.h"

#include <chrono>

// Runs the request up to request.attempts times. An attempt succeeds when the
// request does and, if a minimum length or a reject text is set, its content
// (inflated when flags hold TEXT_INFLATE and the gzip flag is set) is longer than the
// minimum length and free of the reject text. For a body that went to a file
// the check uses the number of body bytes and no reject text. A failed attempt
// is followed by the retry delay; a cancelled request ends at once.
// The last answer stays in the fetch object either way.
bool FetchURL(ST_URLREQUEST& request, CURLSource2& source, unsigned flags);

// Sleeps for pause, waking early when the request is cancelled; false then.
bool PauseUnlessCancelled(const ST_URLREQUEST& request, std::chrono::milliseconds pause);
