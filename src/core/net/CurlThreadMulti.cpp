#include "net/CurlThreadMulti.h"

#include "net/CurlGlobal.h"

#include <memory>

namespace {
// Idle connections a thread keeps for its next requests: a worker talks to one
// or two hosts (pictures and their second address, pages).
constexpr long kKeptConnections = 4;

struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
} // namespace

CURLM* ThisThreadsMulti() {
    // Per thread, not process-wide: a multi handle must not be used by two
    // threads at once, and each worker drives one transfer at a time.
    thread_local std::unique_ptr<CURLM, MultiDeleter> multi;
    if (!multi) {
        EnsureCurlReady();
        multi.reset(curl_multi_init());
        if (multi)
            curl_multi_setopt(multi.get(), CURLMOPT_MAXCONNECTS, kKeptConnections);
    }
    return multi.get();
}
