// openssl s_server on a loopback port, with a certificate made for the case:
// one signed by an authority of the test's own (trusted by a child that is
// given AuthorityFile() as SSL_CERT_FILE), expired, self-signed, or made for
// another host name. Tests skip without the openssl program.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

enum class TlsCertificate { Trusted, Expired, SelfSigned, WrongName };

class CTlsTestHost {
public:
    // Makes the certificates and starts the server; Problem() says whether it runs.
    explicit CTlsTestHost(TlsCertificate certificate);
    ~CTlsTestHost();
    CTlsTestHost(const CTlsTestHost&) = delete;
    CTlsTestHost& operator=(const CTlsTestHost&) = delete;

    static bool OpensslInstalled();

    // Why the server is not listening; empty when it is.
    const QString& Problem() const { return problem_; }
    int Port() const { return port_; }
    // "https://127.0.0.1:PORT" followed by path.
    QString Url(const QString& path = QString()) const;
    // The certificate of the test's authority, a PEM file.
    QString AuthorityFile() const;

private:
    bool MakeCertificate(TlsCertificate certificate);
    bool Openssl(const QStringList& arguments) const;
    bool Listen();

    QTemporaryDir folder_;
    QProcess server_;
    QString problem_;
    int port_ = 0;
};

} // namespace testsupport
