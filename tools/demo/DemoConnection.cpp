#include "DemoConnection.h"

#include <QUrlQuery>

namespace {

// A client that makes no progress for this long is dropped, so that idle
// connections cannot pile up.
constexpr int kIdleMilliseconds = 30000;

// Query forms all go to one path; their doc_id says which query was asked.
QByteArray DocIdOf(const ST_HTTPREQUEST& request) {
    if (request.method != "POST")
        return {};
    const QString docId = QUrlQuery(QString::fromLatin1(request.body))
                              .queryItemValue(QStringLiteral("doc_id"), QUrl::FullyDecoded);
    return docId.isEmpty() ? QByteArray() : "doc_id=" + docId.toUtf8();
}

} // namespace

CDemoConnection::CDemoConnection(QTcpSocket* socket, CDemoSite& site, RequestLogger logger,
                                 QObject* parent)
    : QObject(parent), m_socket(socket), m_site(site), m_logger(std::move(logger)) {
    m_socket->setParent(this);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleMilliseconds);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        m_socket->abort();
        deleteLater();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, [this] { ReadRequest(); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { deleteLater(); });
    // A client that stops reading the response counts as idle as well.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { m_idleTimer.start(); });
    m_idleTimer.start();
    // Data may have arrived before the signals were connected.
    if (m_socket->bytesAvailable() > 0) {
        ReadRequest();
    }
}

void CDemoConnection::ReadRequest() {
    if (m_answered) {
        m_socket->readAll(); // anything after the request is ignored
        return;
    }
    m_received += m_socket->readAll();
    ST_HTTPREQUEST request;
    switch (ParseHttpRequest(m_received, request)) {
    case RequestParse::Incomplete:
        // A client that announced its body waits for the go-ahead.
        if (request.expectsContinue && !continued_) {
            continued_ = true;
            m_socket->write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
        }
        return;
    case RequestParse::Malformed:
        ReplyError(400);
        return;
    case RequestParse::TooLarge:
        ReplyError(431);
        return;
    case RequestParse::Complete:
        Reply(request, m_site.Respond(request));
        return;
    }
}

void CDemoConnection::Reply(const ST_HTTPREQUEST& request, const ST_HTTPRESPONSE& response) {
    m_answered = true;
    m_received.clear();
    if (response.delayMs > 0) {
        // The timer belongs to this connection: a client that hangs up first
        // deletes the connection and with it the pending answer.
        QTimer::singleShot(response.delayMs, this,
                           [this, request, response] { Send(request, response); });
        return;
    }
    Send(request, response);
}

void CDemoConnection::Send(const ST_HTTPREQUEST& request, const ST_HTTPRESPONSE& response) {
    if (m_logger) {
        m_logger(request.method, request.target, response.status, DocIdOf(request));
    }
    m_socket->write(SerializeHttpResponse(response, request.acceptsGzip, request.method == "HEAD"));
    // Sends what is still buffered before closing; disconnected() follows.
    m_socket->disconnectFromHost();
}

void CDemoConnection::ReplyError(int status) {
    ST_HTTPREQUEST unreadable;
    unreadable.method = QByteArrayLiteral("-");
    unreadable.target = QByteArrayLiteral("-");
    ST_HTTPRESPONSE response;
    response.status = status;
    response.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    response.body = ReasonPhrase(status) + '\n';
    Reply(unreadable, response);
}
