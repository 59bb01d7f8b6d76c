// kestrel-cli meeting a host whose certificate is refused: a picture, a
// listing (legacy pages and web API) and the service check each name what was
// wrong with it and the host, and the run fails. The hosts are openssl
// s_server with certificates made by the case, its authority trusted through
// SSL_CERT_FILE as OpenSSL programs take it.
#include "CliFixture.h"
#include "TlsTestHost.h"

#include <functional>
#include <optional>

using testsupport::CTlsTestHost;
using testsupport::HttpReply;
using testsupport::TlsCertificate;

namespace e2e {
namespace {

struct ST_CERTIFICATECASE {
    const char* name;
    TlsCertificate certificate;
    QString text;
};

void PrintTo(const ST_CERTIFICATECASE& c, std::ostream* os) {
    *os << c.name;
}

class CliCertificateTest : public CliTest,
                           public ::testing::WithParamInterface<ST_CERTIFICATECASE> {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (!CTlsTestHost::OpensslInstalled())
            GTEST_SKIP() << "openssl is not installed";
        tls_.emplace(GetParam().certificate);
        ASSERT_TRUE(tls_->Problem().isEmpty()) << tls_->Problem().toStdString();
        qputenv("SSL_CERT_FILE", tls_->AuthorityFile().toLocal8Bit());
        // The service check asks route after route: no pauses between them.
        ASSERT_TRUE(testsupport::WriteAll(profile + QStringLiteral("/下载器扩展设置.ini"),
                                          "[Instagram]\n翻页间隔最小=0\n翻页间隔最大=0\n"));
    }
    void TearDown() override { qunsetenv("SSL_CERT_FILE"); }

    std::optional<CTlsTestHost> tls_;
};

TEST_P(CliCertificateTest, PicturesListingsAndTheServiceCheckNameTheRefusedCertificate) {
    const QString expected = GetParam().text + QStringLiteral("（127.0.0.1）");
    const QByteArray tlsPicture = tls_->Url(QStringLiteral("/picture.jpg")).toLatin1();
    const QByteArray tlsPage = tls_->Url(QStringLiteral("/acct")).toLatin1();
    const QStringList legacy = {QStringLiteral("--listing"), QStringLiteral("legacy"),
                                QStringLiteral("--api-base"), server.Url("/api")};
    const QStringList api = {QStringLiteral("--listing"), QStringLiteral("api"),
                             QStringLiteral("--api-base"), tls_->Url()};
    struct ST_RUN {
        const char* what;
        std::function<void()> serve;
        QStringList options;
        QStringList addresses;
    };
    const QList<ST_RUN> runs = {
        {"picture",
         [&] {
             ServePages({mediapage::Picture(QStringLiteral("301_1"), QStringLiteral("Dawn"))});
             ServePicture(QStringLiteral("301_1"), HttpReply::Redirect(tlsPicture));
         },
         legacy,
         {ACCOUNT_ADDRESS}},
        {"legacy listing",
         [&] { server.Serve("/acct", HttpReply::Redirect(tlsPage)); },
         legacy,
         {ACCOUNT_ADDRESS}},
        {"api listing", [] {}, api, {ACCOUNT_ADDRESS}},
        {"service check",
         [] {},
         QStringList{QStringLiteral("--api-base"), tls_->Url()},
         {QStringLiteral("--check-service"), ACCOUNT_ADDRESS}},
    };
    for (const ST_RUN& run : runs) {
        SCOPED_TRACE(run.what);
        run.serve(); // in this order: the legacy listing's redirect replaces the picture's page

        const ST_CLIRESULT result = Run(run.options, run.addresses);

        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
        const QString said = result.Out() + result.Err();
        EXPECT_TRUE(said.contains(expected)) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("网络错误"))) << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, CliCertificateTest,
    ::testing::Values(ST_CERTIFICATECASE{"Expired", TlsCertificate::Expired,
                                         QStringLiteral("证书已过期")},
                      ST_CERTIFICATECASE{"SelfSigned", TlsCertificate::SelfSigned,
                                         QStringLiteral("证书不受信任（自签名）")},
                      ST_CERTIFICATECASE{"WrongName", TlsCertificate::WrongName,
                                         QStringLiteral("证书与主机名不符")}),
    [](const ::testing::TestParamInfo<ST_CERTIFICATECASE>& info) { return info.param.name; });

} // namespace
} // namespace e2e
