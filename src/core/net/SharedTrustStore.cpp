#include "net/SharedTrustStore.h"

#if KESTREL_HAVE_OPENSSL

#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Where libcurl was built to look, learnt once from a fresh handle (before
// UseSharedTrustStore clears both on it).
struct ST_TRUSTPLACES {
    std::string bundle;
    std::string folder;
    bool usable = false; // libcurl runs on our OpenSSL and names a place
};

const ST_TRUSTPLACES& TrustPlaces(CURL* easy) {
    static std::once_flag once;
    static ST_TRUSTPLACES places;
    std::call_once(once, [easy] {
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        // Only the OpenSSL of libcurl's own major version understands our store.
        if (!info || !info->ssl_version || std::strncmp(info->ssl_version, "OpenSSL/3", 9) != 0 ||
            OPENSSL_VERSION_MAJOR != 3)
            return;
        const char* bundle = nullptr;
        const char* folder = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CAINFO, &bundle);
        curl_easy_getinfo(easy, CURLINFO_CAPATH, &folder);
        // OpenSSL's own variables win, as in every program that trusts what
        // OpenSSL trusts (a company's proxy authority, a test's own one).
        const char* bundleSet = std::getenv("SSL_CERT_FILE");
        const char* folderSet = std::getenv("SSL_CERT_DIR");
        bundle = bundleSet && *bundleSet ? bundleSet : bundle;
        folder = folderSet && *folderSet ? folderSet : folder;
        places.bundle = bundle ? bundle : "";
        places.folder = folder ? folder : "";
        places.usable = !places.bundle.empty() || !places.folder.empty();
    });
    return places;
}

// Read at the first TLS connection, not before: a run over plain HTTP never
// pays for it. Kept for the life of the process.
X509_STORE* SharedStore(const ST_TRUSTPLACES& places) {
    static std::once_flag once;
    static X509_STORE* shared = nullptr;
    std::call_once(once, [&places] {
        X509_STORE* store = X509_STORE_new();
        if (!store)
            return;
        bool loaded = false;
        if (!places.bundle.empty() && X509_STORE_load_file(store, places.bundle.c_str()) == 1)
            loaded = true;
        if (!places.folder.empty() && X509_STORE_load_path(store, places.folder.c_str()) == 1)
            loaded = true;
        if (!loaded) {
            X509_STORE_free(store);
            return;
        }
        // What libcurl sets on the stores it makes itself.
        X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
        shared = store;
    });
    return shared;
}

CURLcode HandStoreToConnection(CURL*, void* sslContext, void* places) {
    X509_STORE* const store = SharedStore(*static_cast<const ST_TRUSTPLACES*>(places));
    // As libcurl itself fails when its bundle cannot be read.
    if (!store)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), store);
    return CURLE_OK;
}

} // namespace

void UseSharedTrustStore(CURL* easy) {
    const ST_TRUSTPLACES& places = TrustPlaces(easy);
    if (!places.usable)
        return;
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &HandStoreToConnection) != CURLE_OK)
        return;
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, const_cast<ST_TRUSTPLACES*>(&places));
    // libcurl now loads nothing itself: the shared store holds what it would.
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
}

#else

void UseSharedTrustStore(CURL*) {}

#endif
