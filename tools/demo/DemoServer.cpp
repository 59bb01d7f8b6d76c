#include "DemoServer.h"

#include "DemoConnection.h"

#include <QDateTime>
#include <QHostAddress>

#include <cstdio>

namespace {

// Request targets come from the client: anything outside printable ASCII is
// shown as %XX so that the log stays one line per request.
QByteArray PrintableTarget(const QByteArray& target) {
    QByteArray printable;
    printable.reserve(target.size());
    for (const char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F) {
            printable += c;
        } else {
            printable += '%';
            printable += QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        }
    }
    return printable;
}

void LogRequest(const QByteArray& method, const QByteArray& target, int status,
                const QByteArray& note) {
    std::fprintf(stderr, "%s %s %d%s%s\n", PrintableTarget(method).constData(),
                 PrintableTarget(target).constData(), status, note.isEmpty() ? "" : " ",
                 PrintableTarget(note).constData());
    std::fflush(stderr);
}

// The same line after the wall-clock time in milliseconds, so that a benchmark
// can set the server's answers against the files a client writes.
void LogTimedRequest(const QByteArray& method, const QByteArray& target, int status,
                     const QByteArray& note) {
    std::fprintf(stderr, "%lld ", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    LogRequest(method, target, status, note);
}

} // namespace

CDemoServer::CDemoServer(CDemoSite& site, bool quiet, bool logTimes)
    : m_site(site), m_quiet(quiet), m_logTimes(logTimes) {
    m_listener.setMaxPendingConnections(128);
    QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener,
                     [this] { AcceptPending(); });
}

bool CDemoServer::Listen(quint16 port, QString& error) {
    if (!m_listener.listen(QHostAddress(QHostAddress::LocalHost), port)) {
        error = m_listener.errorString();
        return false;
    }
    return true;
}

void CDemoServer::AcceptPending() {
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        CDemoConnection::RequestLogger logger;
        if (!m_quiet) {
            logger = m_logTimes ? LogTimedRequest : LogRequest;
        }
        // Owned by the listener until it closes and deletes itself.
        new CDemoConnection(socket, m_site, std::move(logger), &m_listener);
    }
}
