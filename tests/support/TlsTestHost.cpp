/*
 * Runs a local HTTPS server by driving the openssl command line program. The constructor goes
 * through fixed steps: find the program, make the certificates in a temporary folder, then start
 * s_server on a free loopback port and wait until it takes connections. Each step needs the files
 * or values of the one before, so the first failure leaves its reason in problem_ and ends the
 * chain. The certificate files and the server process both live as long as the object, and the
 * destructor ends the process while the folder still exists.
 */
#include "TlsTestHost.h"

#include "TestSupport.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

// Searched in PATH at every call; the result is empty when the program is missing, which
// OpensslInstalled() turns into false.
QString OpensslProgram() {
    return QStandardPaths::findExecutable(u"openssl"_s);
}

// Listening on port 0 lets the system choose a free port. The probe closes when the function
// returns, so that s_server can bind the same number; 0 means that no port could be had.
int FreeLoopbackPort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Shared by every key made here. -nodes writes the key without a passphrase, since openssl would
// otherwise stop and ask for one.
const QStringList kNewKey = {u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                             u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s};

} // namespace

CTlsTestHost::CTlsTestHost(TlsCertificate certificate) {
    if (!OpensslInstalled())
        problem_ = u"openssl is not installed"_s;
    else if (!folder_.isValid())
        problem_ = u"no temporary folder"_s;
    else if (!MakeCertificate(certificate))
        problem_ = u"openssl could not make the certificates"_s;
    else if (!Listen())
        problem_ = u"openssl s_server did not start"_s;
}

// s_server runs until it is killed. Waiting for its end comes before the members go, so the
// temporary folder is removed with no process still using it.
CTlsTestHost::~CTlsTestHost() {
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished();
    }
}

bool CTlsTestHost::OpensslInstalled() {
    return !OpensslProgram().isEmpty();
}

// The path is appended after arg() has run, so a percent sign in it, as in "/a%1b", is not taken
// for a place marker.
QString CTlsTestHost::Url(const QString& path) const {
    return u"https://127.0.0.1:%1"_s.arg(port_) + path;
}

QString CTlsTestHost::AuthorityFile() const {
    return folder_.filePath(u"authority.pem"_s);
}

// True only for a run that ended by itself within 30 seconds with exit code 0; a program that
// cannot start, a crash and a timeout all give false.
bool CTlsTestHost::Openssl(const QStringList& arguments) const {
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(OpensslProgram(), arguments);
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

bool CTlsTestHost::MakeCertificate(TlsCertificate certificate) {
    const QString key = folder_.filePath(u"host.key"_s);
    const QString host = folder_.filePath(u"host.pem"_s);
    const QString address = u"subjectAltName=IP:127.0.0.1"_s;
    // The authority comes first in every case, also for SelfSigned, so AuthorityFile() names a
    // real file whichever certificate the server shows.
    if (!Openssl(QStringList{u"req"_s, u"-x509"_s} + kNewKey +
                 QStringList{u"-days"_s, u"30"_s, u"-subj"_s, u"/CN=Kestrel test authority"_s,
                             u"-keyout"_s, folder_.filePath(u"authority.key"_s), u"-out"_s,
                             AuthorityFile()}))
        return false;
    // Here -x509 signs the host certificate with its own key, so a client that trusts only the
    // authority finds no chain to it.
    if (certificate == TlsCertificate::SelfSigned)
        return Openssl(QStringList{u"req"_s, u"-x509"_s} + kNewKey +
                       QStringList{u"-days"_s, u"1"_s, u"-subj"_s, u"/CN=127.0.0.1"_s, u"-addext"_s,
                                   address, u"-keyout"_s, key, u"-out"_s, host});
    const QString request = folder_.filePath(u"host.csr"_s);
    const QString extensions = folder_.filePath(u"host.ext"_s);
    // An end before its start (-days -1) is an expired certificate without a faked clock.
    const QString days = certificate == TlsCertificate::Expired ? u"-1"_s : u"1"_s;
    // Three steps in order: the key with its signing request, the extension file, then the
    // authority's signature. The address goes in through -extfile because x509 does not take it
    // from the request by itself. WrongName differs from Trusted in that one line.
    return Openssl(QStringList{u"req"_s, u"-new"_s} + kNewKey +
                   QStringList{u"-subj"_s, u"/CN=127.0.0.1"_s, u"-keyout"_s, key, u"-out"_s,
                               request}) &&
           WriteAll(extensions, certificate == TlsCertificate::WrongName
                                    ? "subjectAltName=DNS:elsewhere.example\n"
                                    : "subjectAltName=IP:127.0.0.1\n") &&
           Openssl({u"x509"_s, u"-req"_s, u"-in"_s, request, u"-CA"_s, AuthorityFile(), u"-CAkey"_s,
                    folder_.filePath(u"authority.key"_s), u"-days"_s, days, u"-extfile"_s,
                    extensions, u"-out"_s, host});
}

bool CTlsTestHost::Listen() {
    port_ = FreeLoopbackPort();
    if (port_ == 0)
        return false;
    // Every refused handshake is a line on its standard error.
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start(OpensslProgram(),
                  {u"s_server"_s, u"-quiet"_s, u"-www"_s, u"-accept"_s,
                   u"127.0.0.1:%1"_s.arg(port_), u"-cert"_s, folder_.filePath(u"host.pem"_s),
                   u"-key"_s, folder_.filePath(u"host.key"_s)});
    if (!server_.waitForStarted())
        return false;
    // Listening once a connection is taken.
    for (int i = 0; i < 100 && server_.state() == QProcess::Running; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (socket.waitForConnected(100))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace testsupport
