/*
 * Runs an HTTP server on loopback with one accepting thread and one thread per connection. The
 * accept loop hands a new socket to ServeConnection, which reads a request, records it, finds its
 * handler and writes the reply. Routes, recorded requests and the connection list are shared under
 * one mutex, and one condition variable serves both scripted stalls and tests waiting for
 * requests. Shutdown has a fixed order: raise the flag, wake whatever blocks, join the threads,
 * then close the descriptors. StalledConnectPort is separate and shares just the listening helper.
 */
#include "HttpTestServer.h"

#include "HttpTestWire.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {
struct Route {
    QByteArray pattern;
    bool prefix = false;
    HttpHandler handler;
};

// Kept in a std::list because the serving thread holds a reference to its element, and list nodes
// stay in place when others are added or removed.
struct Connection {
    int fd = -1; // guarded by the server mutex; -1 once closed
    std::thread thread;
    std::atomic<bool> done{false};
};

int ListenOnLoopback(int backlog, quint16& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    // The port stays 0 here, so the system picks a free one, which getsockname then reports.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Matches(const Route& route, const HttpRequest& request) {
    // Prefixes are compared with the whole target, so one may reach into the query: "/list?page="
    // matches "/list?page=2".
    if (route.prefix)
        return request.target.startsWith(route.pattern);
    return route.pattern.contains('?') ? request.target == route.pattern
                                       : request.path == route.pattern;
}
} // namespace

QByteArray HttpRequest::Header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpRequest::HasHeader(const QByteArray& name) const {
    return std::any_of(headers.cbegin(), headers.cend(), [&](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

struct HttpTestServer::Impl {
    int listenFd = -1;
    int wakePipe[2] = {-1, -1};
    quint16 port = 0;
    std::thread acceptThread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed; // stop requested, request recorded
    bool stopping = false;
    QList<Route> routes;
    HttpHandler fallback;
    QList<HttpRequest> requests;
    std::list<Connection> connections;
    std::atomic<int> requestsPerConnection{0};
    std::atomic<int> connectionCount{0};

    void AcceptLoop();
    void ServeConnection(Connection& connection);
    HttpHandler HandlerFor(const HttpRequest& request) const;
    bool Stall(int ms);
    void ReapFinished();
    void SetRoute(const QByteArray& pattern, bool prefix, HttpHandler handler);
};

HttpHandler HttpTestServer::Impl::HandlerFor(const HttpRequest& request) const {
    const std::lock_guard lock(mutex);
    const Route* best = nullptr;
    for (const Route& route : routes) {
        if (!Matches(route, request))
            continue;
        // The length rule also ranks exact routes: for the target "/list?page=2" both "/list" and
        // "/list?page=2" match, and the longer one wins in whatever order they were added.
        if (!best || (best->prefix && !route.prefix) ||
            (best->prefix == route.prefix && route.pattern.size() > best->pattern.size()))
            best = &route;
    }
    // A copy is returned so that the handler runs after the mutex is released. It may then call
    // the server's own methods, and its route may be replaced meanwhile.
    if (best)
        return best->handler;
    if (fallback)
        return fallback;
    return [](const HttpRequest&) { return HttpReply::Text("<html>not found</html>", 404); };
}

bool HttpTestServer::Impl::Stall(int ms) {
    std::unique_lock lock(mutex);
    // The predicate makes a stall notice a stop that came before it began, and sleep on when the
    // wake-up was just for a recorded request.
    if (ms == HttpReply::kForever)
        changed.wait(lock, [&] { return stopping; });
    else
        changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    return !stopping;
}

void HttpTestServer::Impl::ServeConnection(Connection& connection) {
    const int fd = connection.fd;
    // Read once, so a later SetKeepAlive does not change a connection already being served. Both 0
    // and 1 allow one request, but with 1 the reply still promises keep-alive, because allowed > 0
    // is passed on.
    const int allowed = requestsPerConnection.load();
    for (int served = 0; served < std::max(allowed, 1); ++served) {
        HttpRequest request;
        if (!wire::ReadRequest(fd, request))
            break;
        {
            // Recorded before the handler runs, so a test can see a request arrive while its reply
            // is still delayed or stalled.
            const std::lock_guard lock(mutex);
            requests.append(request);
        }
        changed.notify_all();
        // Handlers run on connection threads, possibly several at once, so state they share needs
        // its own guarding.
        const HttpReply reply = HandlerFor(request)(request);
        if (!wire::WriteReply(
                fd, request, reply, [this](int ms) { return Stall(ms); }, allowed > 0))
            break;
    }
    ::shutdown(fd, SHUT_WR);
    {
        // Closing and clearing fd in one locked step keeps Stop from shutting down a descriptor
        // number that the system has already given to something else.
        const std::lock_guard lock(mutex);
        ::close(fd);
        connection.fd = -1;
    }
    // Set last, when the thread no longer touches the connection, so whoever sees it can join with
    // hardly any wait.
    connection.done = true;
}

void HttpTestServer::Impl::ReapFinished() {
    std::list<Connection> finished;
    {
        const std::lock_guard lock(mutex);
        for (auto it = connections.begin(); it != connections.end();) {
            // Taken before the splice, after which the iterator belongs to the finished list and
            // would lead on through that one.
            const auto next = std::next(it);
            if (it->done)
                finished.splice(finished.end(), connections, it);
            it = next;
        }
    }
    for (Connection& connection : finished)
        connection.thread.join();
}

void HttpTestServer::Impl::AcceptLoop() {
    for (;;) {
        // The pipe's read end is watched beside the listening socket, so that Stop can end a poll
        // that has no time-out.
        pollfd waits[2] = {{listenFd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        if (!(waits[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Small writes, such as dripped chunks, go out at once instead of being held back to be
        // merged with later ones.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ReapFinished();
        const std::lock_guard lock(mutex);
        // Stop may have gone through the connections before this one was accepted, and would then
        // not shut it down. The lock is held until the entry and its thread exist, so either Stop
        // finds the connection or this test sees the flag.
        if (stopping) {
            ::close(fd);
            return;
        }
        Connection& connection = connections.emplace_back();
        // Must be set before the thread starts, since ServeConnection begins by reading it.
        connection.fd = fd;
        ++connectionCount;
        connection.thread = std::thread([this, &connection] { ServeConnection(connection); });
    }
}

void HttpTestServer::Impl::SetRoute(const QByteArray& pattern, bool prefix, HttpHandler handler) {
    const std::lock_guard lock(mutex);
    // Only a route of the same kind is replaced, so an exact route and a prefix with the same text
    // can exist side by side.
    routes.removeIf([&](const Route& r) { return r.prefix == prefix && r.pattern == pattern; });
    routes.append({pattern, prefix, std::move(handler)});
}

HttpTestServer::HttpTestServer() : d(std::make_unique<Impl>()) {
    d->listenFd = ListenOnLoopback(128, d->port);
    if (::pipe2(d->wakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    // Started last, because the loop polls both the listening socket and the pipe.
    d->acceptThread = std::thread([impl = d.get()] { impl->AcceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    Stop();
}

void HttpTestServer::Stop() {
    {
        const std::lock_guard lock(d->mutex);
        // A second call, such as the destructor's after an explicit Stop, ends here, so threads
        // are joined and descriptors closed once.
        if (d->stopping)
            return;
        d->stopping = true;
        for (const Connection& connection : d->connections) {
            if (connection.fd >= 0)
                ::shutdown(connection.fd, SHUT_RDWR); // wakes blocked reads and writes
        }
    }
    d->changed.notify_all();
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(d->wakePipe[1], &wake, 1);
    // The accepting thread goes first, as it is the one that adds and reaps connections;
    // afterwards the list can be walked without the mutex. Holding the mutex here would deadlock,
    // since connection threads take it to close their sockets.
    d->acceptThread.join();
    for (Connection& connection : d->connections)
        connection.thread.join();
    d->connections.clear();
    ::close(d->listenFd);
    ::close(d->wakePipe[0]);
    ::close(d->wakePipe[1]);
}

void HttpTestServer::SetKeepAlive(int requestsPerConnection) {
    d->requestsPerConnection = requestsPerConnection;
}

int HttpTestServer::ConnectionCount() const {
    return d->connectionCount.load();
}

quint16 HttpTestServer::Port() const {
    return d->port;
}

QString HttpTestServer::Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(d->port) + path;
}

QString HttpTestServer::Url(const char* path) const {
    return Url(QString::fromUtf8(path));
}

void HttpTestServer::Serve(const QByteArray& path, const HttpReply& reply) {
    d->SetRoute(path, false, [reply](const HttpRequest&) { return reply; });
}

void HttpTestServer::Serve(const QByteArray& path, HttpHandler handler) {
    d->SetRoute(path, false, std::move(handler));
}

void HttpTestServer::ServePrefix(const QByteArray& prefix, const HttpReply& reply) {
    d->SetRoute(prefix, true, [reply](const HttpRequest&) { return reply; });
}

void HttpTestServer::ServePrefix(const QByteArray& prefix, HttpHandler handler) {
    d->SetRoute(prefix, true, std::move(handler));
}

void HttpTestServer::SetFallback(HttpHandler handler) {
    const std::lock_guard lock(d->mutex);
    d->fallback = std::move(handler);
}

QList<HttpRequest> HttpTestServer::Requests() const {
    const std::lock_guard lock(d->mutex);
    // Detached under the lock: a shared copy would be detached later by the
    // caller while the server thread appends to the original.
    QList<HttpRequest> copy = d->requests;
    copy.detach();
    return copy;
}

qsizetype HttpTestServer::RequestCount() const {
    const std::lock_guard lock(d->mutex);
    return d->requests.size();
}

QList<HttpRequest> HttpTestServer::RequestsTo(const QByteArray& path) const {
    QList<HttpRequest> matching;
    const std::lock_guard lock(d->mutex);
    for (const HttpRequest& request : d->requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

void HttpTestServer::ClearRequests() {
    const std::lock_guard lock(d->mutex);
    d->requests.clear();
}

// Counts the requests currently recorded, so after ClearRequests the count starts again from zero.
bool HttpTestServer::WaitForRequests(qsizetype count, int timeoutMs) const {
    std::unique_lock lock(d->mutex);
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [&] { return d->requests.size() >= count; });
}

StalledConnectPort::StalledConnectPort() {
    m_listenFd = ListenOnLoopback(0, m_port);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(m_port);
    // Nothing accepts these connects, so the completed ones pile up in the listen queue. The first
    // that is still pending after 200 ms shows that the queue is full. The sockets are
    // non-blocking so that this connect reports EINPROGRESS instead of hanging the constructor.
    for (int i = 0; i < 16 && !m_stalled; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        // Stored before the outcome is known, so the destructor closes the socket whether it
        // connected, failed or stayed pending.
        m_fillers.push_back(fd);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            continue;
        if (errno != EINPROGRESS)
            break;
        pollfd wait{fd, POLLOUT, 0};
        m_stalled = ::poll(&wait, 1, 200) == 0;
    }
}

StalledConnectPort::~StalledConnectPort() {
    for (const int fd : m_fillers)
        ::close(fd);
    ::close(m_listenFd);
}

QString StalledConnectPort::Url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + QString::fromUtf8(path);
}

} // namespace testsupport
