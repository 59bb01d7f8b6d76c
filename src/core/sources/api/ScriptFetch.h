// Reads one of the site's scripts for the query-id scan, bounded so that a
// missing, huge or slow script costs the listing little: a size cap, a short
// time-out for the whole transfer, and nothing but text kept.
#pragma once

#include "sources/api/QueryIdScan.h"

#include <atomic>
#include <chrono>

struct ST_SCRIPTLIMITS {
    qint64 largestScript = 4 * 1024 * 1024;  // a larger script is not read at all
    std::chrono::milliseconds timeout{4000}; // for one script, start to end
};

// abort, when set and true, ends a running read at once.
ScriptFetch MakeScriptFetch(const std::atomic<bool>* abort, const ST_SCRIPTLIMITS& limits = {});
