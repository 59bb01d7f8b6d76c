// How the legacy media reader fetches a page: the request engine with the
// reader's header block, decoded as gzip-aware UTF-8 text.
#pragma once

#include "sources/InstagramReader.h"

#include <atomic>

// abort, when set and true, ends a running page request at once.
CInstagramReader::PageFetch MakeLegacyPageFetch(const std::atomic<bool>* abort);
