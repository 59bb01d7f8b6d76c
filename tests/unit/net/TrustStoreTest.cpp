// Certificates are still checked with the one trust store that every
// connection shares: a host whose certificate no trusted authority signed is
// refused, on the first connection and on the ones after it (which take the
// store already read). openssl s_server plays the host; skipped without the
// openssl program.
#include "net/URLSource2.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <thread>

namespace {

// Port 0 lets the system choose a free port. The probe closes on return, which it must, since
// s_server has to bind the same port. A result of 0 means that listening failed.
int FreeLoopbackPort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

class TrustStoreTest : public ::testing::Test {
protected:
    // A skip or a failed assertion leaves this method early, but GoogleTest still runs TearDown,
    // which therefore has to cope with a host that never started.
    void SetUp() override {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty())
            GTEST_SKIP() << "openssl is not installed";
        const QString key = folder_.filePath(QStringLiteral("host.key"));
        const QString certificate = folder_.filePath(QStringLiteral("host.pem"));
        ASSERT_EQ(
            QProcess::execute(
                openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                          QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                          QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                          QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                          key, QStringLiteral("-out"), certificate}),
            0);
        port_ = FreeLoopbackPort();
        ASSERT_NE(port_, 0);
        host_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host_.start(openssl,
                    {QStringLiteral("s_server"), QStringLiteral("-quiet"), QStringLiteral("-www"),
                     QStringLiteral("-accept"), QStringLiteral("127.0.0.1:%1").arg(port_),
                     QStringLiteral("-cert"), certificate, QStringLiteral("-key"), key});
        // This only says that the process runs, not that it listens yet, hence the connection
        // attempts that follow.
        ASSERT_TRUE(host_.waitForStarted());
        // Listening once a connection is taken.
        for (int i = 0; i < 100; ++i) {
            // A fresh socket for each try. The 100 tries pause 50 ms each, which gives the host
            // about five seconds or more.
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
            if (socket.waitForConnected(100))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "openssl s_server did not start";
    }
    void TearDown() override {
        if (host_.state() != QProcess::NotRunning) {
            host_.kill();
            // Waits for the killed process to be gone before the members are destroyed.
            host_.waitForFinished();
        }
    }

    // Declared before the process, so the folder with the key and certificate is removed after the
    // process object is gone.
    QTemporaryDir folder_;
    QProcess host_;
    int port_ = 0;
};

TEST_F(TrustStoreTest, HostSignedByNoTrustedAuthorityIsRefusedEveryTime) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        ST_URLREQUEST request{QStringLiteral("https://127.0.0.1:%1/").arg(port_), QString(), 5000};
        CURLSource2 source;
        EXPECT_FALSE(source.SendRequest(request, 0)) << "attempt " << attempt;
        // A host that could not be reached would also make SendRequest fail; the exact code shows
        // that the certificate was the reason.
        EXPECT_EQ(source.CurlCode(), int(CURLE_PEER_FAILED_VERIFICATION)) << "attempt " << attempt;
    }
}

} // namespace
