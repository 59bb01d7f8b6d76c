#include "net/CertificateProblem.h"

#include <QByteArray>

#include <curl/curl.h>

#include <cstring>

namespace {

// OpenSSL's verify results (X509_V_ERR_* of <openssl/x509_vfy.h>); their
// numbers are part of OpenSSL's interface and have not changed since 0.9.
enum : long {
    kVerifyOk = 0,
    kVerifyUnspecified = 1,
    kUnableToGetIssuer = 2,
    kNotYetValid = 9,
    kExpired = 10,
    kDepthZeroSelfSigned = 18,
    kSelfSignedInChain = 19,
    kUnableToGetIssuerLocally = 20,
    kUnableToVerifyLeafSignature = 21,
    kHostnameMismatch = 62,
    kIpAddressMismatch = 64,
};

bool IsCertificateFailure(int code) {
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
           code == CURLE_SSL_ISSUER_ERROR || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH;
}

bool RunsOnOpenSsl() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && info->ssl_version && std::strncmp(info->ssl_version, "OpenSSL/", 8) == 0;
}

CertificateProblem ProblemOfVerdict(long verifyResult) {
    switch (verifyResult) {
    case kExpired:
        return CertificateProblem::Expired;
    case kNotYetValid:
        return CertificateProblem::NotYetValid;
    case kDepthZeroSelfSigned:
    case kSelfSignedInChain:
        return CertificateProblem::SelfSigned;
    case kUnableToGetIssuer:
    case kUnableToGetIssuerLocally:
    case kUnableToVerifyLeafSignature:
        return CertificateProblem::UnknownIssuer;
    case kHostnameMismatch:
    case kIpAddressMismatch:
    // libcurl compares the host name itself once OpenSSL accepted the chain,
    // before it reads OpenSSL's verdict: a refusal then leaves the verdict at
    // OK, or at "unspecified" (where libcurl 7.x starts it).
    case kVerifyOk:
    case kVerifyUnspecified:
        return CertificateProblem::WrongHost;
    default:
        return CertificateProblem::Other;
    }
}

// For TLS libraries whose verdicts are not OpenSSL's: libcurl's words, which
// have stayed the same across its versions.
CertificateProblem ProblemOfText(QByteArrayView errorText) {
    const QByteArray lower = errorText.toByteArray().toLower();
    if (lower.contains("expired"))
        return CertificateProblem::Expired;
    if (lower.contains("not yet valid"))
        return CertificateProblem::NotYetValid;
    if (lower.contains("self-signed") || lower.contains("self signed"))
        return CertificateProblem::SelfSigned;
    if (lower.contains("subject name") || lower.contains("does not match"))
        return CertificateProblem::WrongHost;
    if (lower.contains("issuer"))
        return CertificateProblem::UnknownIssuer;
    return CertificateProblem::Other;
}

} // namespace

CertificateProblem CertificateProblemOf(int curlCode, long verifyResult, QByteArrayView errorText) {
    if (!IsCertificateFailure(curlCode))
        return CertificateProblem::None;
    if (curlCode != CURLE_PEER_FAILED_VERIFICATION)
        return CertificateProblem::Other; // the bundle, a pinned key or an issuer we were given
    if (RunsOnOpenSsl()) {
        if (const CertificateProblem problem = ProblemOfVerdict(verifyResult);
            problem != CertificateProblem::Other)
            return problem;
    }
    return ProblemOfText(errorText);
}
