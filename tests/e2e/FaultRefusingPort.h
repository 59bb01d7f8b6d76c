// A loopback port that refuses every connection, for a host that is down.
#pragma once

#include <QString>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace faultnet {

// A loopback port that refuses connections: bound, never listening, and held
// so that nothing else takes it meanwhile.
class CRefusingPort {
public:
    CRefusingPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~CRefusingPort() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CRefusingPort(const CRefusingPort&) = delete;
    CRefusingPort& operator=(const CRefusingPort&) = delete;

    quint16 Port() const { return m_port; }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_port) + path;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace faultnet
