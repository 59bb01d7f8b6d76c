#include "net/CurlThreadHandles.h"

#include "net/CurlGlobal.h"

#include <memory>

namespace {
// Idle connections a thread keeps for its next requests: a worker talks to one
// or two hosts (pictures and their second address, pages).
constexpr long kKeptConnections = 4;

struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Per thread, not process-wide: a libcurl handle must not be used by two
// threads at once, and each thread drives one transfer at a time. The easy
// handle is declared last so that it is cleaned up first.
struct ThreadHandles {
    std::unique_ptr<CURLM, MultiDeleter> multi;
    std::unique_ptr<CURL, EasyDeleter> easy;
};
} // namespace

ST_CURLHANDLES TakeThreadHandles() {
    thread_local ThreadHandles handles;
    EnsureCurlReady();
    if (!handles.multi) {
        handles.multi.reset(curl_multi_init());
        if (handles.multi)
            curl_multi_setopt(handles.multi.get(), CURLMOPT_MAXCONNECTS, kKeptConnections);
    }
    if (!handles.easy) {
        handles.easy.reset(curl_easy_init());
    } else {
        curl_easy_reset(handles.easy.get());
        // A reset keeps the cookies: the jar hands over the current ones.
        curl_easy_setopt(handles.easy.get(), CURLOPT_COOKIELIST, "ALL");
    }
    if (!handles.multi || !handles.easy)
        return {};
    return {handles.multi.get(), handles.easy.get()};
}
