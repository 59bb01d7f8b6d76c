// What was wrong with a certificate that a TLS connection refused, read from
// OpenSSL's verdict on it rather than from libcurl's wording.
#pragma once

#include <QByteArrayView>

enum class CertificateProblem {
    None,          // no certificate was refused
    Expired,       // past its end date
    NotYetValid,   // before its start date
    SelfSigned,    // signed by itself, alone or at the top of the chain it came with
    UnknownIssuer, // signed by an authority the trust store does not hold
    WrongHost,     // valid, but for other host names
    Other,         // refused for any other reason (a revoked or malformed one)
};

// The problem of a transfer that ended with curlCode, given the certificate
// verdict libcurl reports (CURLINFO_SSL_VERIFYRESULT) and, where that verdict
// says nothing (a TLS library other than OpenSSL), libcurl's error text.
CertificateProblem CertificateProblemOf(int curlCode, long verifyResult, QByteArrayView errorText);
