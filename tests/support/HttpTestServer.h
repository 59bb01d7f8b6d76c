// HttpTestServer: a scripted HTTP/1.1 server on 127.0.0.1 for tests.
//
//   testsupport::HttpTestServer server;                  // listening at once, random port
//   server.Serve("/page", HttpReply::Text("hello"));      // this path, any query
//   server.Serve("/list?page=2", HttpReply::Text("..."));  // with '?': the whole target must match
//   server.ServePrefix("/pic/", HttpReply::Generated(5000)); // every target starting so
//   server.Serve("/n", [](const HttpRequest& r) { return HttpReply::Text(r.body); });
//   server.SetFallback(handler);                          // otherwise: 404
//   FetchSomething(server.Url("/page"));
//   server.Requests();                                    // all requests, in arrival order
//
// Exact routes win over prefixes, longer prefixes over shorter ones; scripting
// a pattern again replaces it. Every connection is served on its own thread
// and closed after its reply ("Connection: close"), so any number of clients
// may work at once. SetKeepAlive(n) offers each connection for further
// requests instead ("Connection: keep-alive") and closes it, unannounced,
// after its n-th request: n = 1 plays a server that drops idle connections.
// Stop() (or the destructor) ends stalls and connections.
//
// StalledConnectPort is a loopback port whose connects never complete.
#pragma once

#include "HttpTestReply.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray path;   // target before '?'
    QByteArray query;  // target after '?'
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of the first header of that name (any letter case); empty when none.
    QByteArray Header(const QByteArray& name) const;
    bool HasHeader(const QByteArray& name) const;
};

using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    quint16 Port() const;
    // "http://127.0.0.1:PORT" + path
    QString Url(const QString& path) const;
    QString Url(const char* path) const;

    void Serve(const QByteArray& path, const HttpReply& reply);
    void Serve(const QByteArray& path, HttpHandler handler);
    void ServePrefix(const QByteArray& prefix, const HttpReply& reply);
    void ServePrefix(const QByteArray& prefix, HttpHandler handler);
    void SetFallback(HttpHandler handler);
    // 0 (the default): one request per connection, announced.
    void SetKeepAlive(int requestsPerConnection);
    // Connections accepted so far.
    int ConnectionCount() const;

    QList<HttpRequest> Requests() const;
    qsizetype RequestCount() const;
    // Requests whose path (query ignored) is this one.
    QList<HttpRequest> RequestsTo(const QByteArray& path) const;
    void ClearRequests();
    // Waits until at least count requests have arrived; false on time-out.
    bool WaitForRequests(qsizetype count, int timeoutMs) const;

    void Stop();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

class StalledConnectPort {
public:
    // Listens with a backlog of 0 and fills that backlog with connects of its
    // own that are never accepted, so the next connect stays pending.
    StalledConnectPort();
    ~StalledConnectPort();
    StalledConnectPort(const StalledConnectPort&) = delete;
    StalledConnectPort& operator=(const StalledConnectPort&) = delete;

    // Whether a connect of our own was seen to stay pending.
    bool IsStalled() const { return m_stalled; }
    quint16 Port() const { return m_port; }
    QString Url(const char* path) const;

private:
    int m_listenFd = -1;
    std::vector<int> m_fillers;
    quint16 m_port = 0;
    bool m_stalled = false;
};

} // namespace testsupport
