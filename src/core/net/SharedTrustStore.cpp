#include "net/SharedTrustStore.h"

#if KESTREL_HAVE_OPENSSL

#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <cstring>
#include <mutex>

namespace {

struct ST_TRUSTSTORE {
    X509_STORE* store = nullptr; // kept for the life of the process
};

// The bundle and folder libcurl was built to trust, read once.
X509_STORE* LoadStore(CURL* easy) {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // Only the OpenSSL of libcurl's own major version understands our store.
    if (!info || !info->ssl_version || std::strncmp(info->ssl_version, "OpenSSL/3", 9) != 0 ||
        OPENSSL_VERSION_MAJOR != 3)
        return nullptr;
    const char* bundle = nullptr;
    const char* folder = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &bundle);
    curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder);
    if (!bundle && !folder)
        return nullptr;
    X509_STORE* store = X509_STORE_new();
    if (!store)
        return nullptr;
    bool loaded = false;
    if (bundle && X509_STORE_load_file(store, bundle) == 1)
        loaded = true;
    if (folder && X509_STORE_load_path(store, folder) == 1)
        loaded = true;
    if (!loaded) {
        X509_STORE_free(store);
        return nullptr;
    }
    // What libcurl sets on the stores it makes itself.
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    return store;
}

X509_STORE* SharedStore(CURL* easy) {
    static std::once_flag once;
    static ST_TRUSTSTORE shared;
    std::call_once(once, [&] { shared.store = LoadStore(easy); });
    return shared.store;
}

CURLcode HandStoreToConnection(CURL*, void* sslContext, void* store) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

} // namespace

void UseSharedTrustStore(CURL* easy) {
    X509_STORE* const store = SharedStore(easy);
    if (!store)
        return;
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &HandStoreToConnection) != CURLE_OK)
        return;
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, store);
    // libcurl now loads nothing itself: the store above holds what it would.
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
}

#else

void UseSharedTrustStore(CURL*) {}

#endif
