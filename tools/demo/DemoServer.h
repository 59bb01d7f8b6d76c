// The listening socket on 127.0.0.1 and the request log.
#pragma once

#include "DemoSite.h"

#include <QString>
#include <QTcpServer>

class CDemoServer {
public:
    CDemoServer(CDemoSite& site, bool quiet, bool logTimes = false);

    // Binds 127.0.0.1 only: the server stands in for remote hosts on this
    // machine and must not be reachable from the network.
    bool Listen(quint16 port, QString& error);
    quint16 Port() const { return m_listener.serverPort(); }

private:
    void AcceptPending();

    CDemoSite& m_site;
    bool m_quiet;
    bool m_logTimes;
    QTcpServer m_listener;
};
