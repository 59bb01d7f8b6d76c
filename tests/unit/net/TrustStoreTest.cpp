// Certificates are still checked with the one trust store that every
// connection shares: a host whose certificate no trusted authority signed is
// refused, on the first connection and on the ones after it (which take the
// store already read), and the refusal says what was wrong with it.
#include "net/URLSource2.h"

#include "TlsTestHost.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

namespace {

TEST(TrustStoreTest, HostSignedByNoTrustedAuthorityIsRefusedEveryTime) {
    if (!testsupport::CTlsTestHost::OpensslInstalled())
        GTEST_SKIP() << "openssl is not installed";
    const testsupport::CTlsTestHost host(testsupport::TlsCertificate::SelfSigned);
    ASSERT_TRUE(host.Problem().isEmpty()) << host.Problem().toStdString();
    for (int attempt = 0; attempt < 2; ++attempt) {
        ST_URLREQUEST request{host.Url(QStringLiteral("/")), QString(), 5000};
        CURLSource2 source;
        EXPECT_FALSE(source.SendRequest(request, 0)) << "attempt " << attempt;
        EXPECT_EQ(source.CurlCode(), int(CURLE_PEER_FAILED_VERIFICATION)) << "attempt " << attempt;
        EXPECT_EQ(source.Certificate(), CertificateProblem::SelfSigned) << "attempt " << attempt;
    }
}

} // namespace
