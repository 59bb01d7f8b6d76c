#include "net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

void EnsureCurlReady() {
    // curl_global_init is not safe to race with itself or with handle creation;
    // it runs once for the life of the process and is never undone.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
