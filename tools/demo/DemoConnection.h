// One accepted connection: reads one request, writes one response, closes.
#pragma once

#include "DemoSite.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

class CDemoConnection : public QObject {
public:
    // note: what else tells the request apart (a query form's doc_id), or empty.
    using RequestLogger = std::function<void(const QByteArray& method, const QByteArray& target,
                                             int status, const QByteArray& note)>;

    // Takes over the socket; deletes itself once the connection is closed.
    CDemoConnection(QTcpSocket* socket, CDemoSite& site, RequestLogger logger, QObject* parent);

private:
    void ReadRequest();
    void Reply(const ST_HTTPREQUEST& request, const ST_HTTPRESPONSE& response);
    void Send(const ST_HTTPREQUEST& request, const ST_HTTPRESPONSE& response);
    void ReplyError(int status);

    QTcpSocket* m_socket; // a child of this object
    CDemoSite& m_site;
    RequestLogger m_logger;
    QByteArray m_received;
    QTimer m_idleTimer;
    bool m_answered = false;
    bool continued_ = false; // "100 Continue" sent
};
