// Running the built programs as child processes: kestrel-cli with a clean
// environment (no proxy for loopback) and the demo server.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace e2e {

struct ST_CLIRESULT {
    bool finished = false; // false: it was still running at the time-out and was killed
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString Err() const { return QString::fromUtf8(err); }
    QString Out() const { return QString::fromUtf8(out); }
};

// The environment of every child: loopback never goes through a proxy.
QProcessEnvironment ChildEnvironment();

// Starts kestrel-cli with the arguments; the caller waits for it.
std::unique_ptr<QProcess> StartCli(const QStringList& arguments);
// Runs kestrel-cli to its end (killed after timeoutMs).
ST_CLIRESULT RunCli(const QStringList& arguments, int timeoutMs = 20000);
// Waits for a started process and collects what it wrote.
ST_CLIRESULT Finish(QProcess& process, int timeoutMs);

// Sends a signal (SIGINT for Ctrl-C) to a running child.
void SendSignal(const QProcess& process, int signal);

// Ctrl-C, a short pause, Ctrl-C again, then waits for the end (killed after
// 15 s). afterSecondMs: how long the child took to end after the second one.
ST_CLIRESULT PressCtrlCTwice(QProcess& process, qint64& afterSecondMs);

// kestrel-demo-server on a free port, stopped with SIGTERM when destroyed.
// With logRequests its "METHOD TARGET STATUS" lines are kept for RequestLog().
class CDemoServer {
public:
    explicit CDemoServer(const QStringList& arguments = {}, bool logRequests = false);
    ~CDemoServer();
    CDemoServer(const CDemoServer&) = delete;
    CDemoServer& operator=(const CDemoServer&) = delete;

    // "http://127.0.0.1:PORT", empty when it did not start.
    QString BaseUrl() const { return baseUrl_; }
    // "127.0.0.1:PORT"
    QString Host() const;
    // Stops it; its exit code (-1 when it had to be killed).
    int Stop();
    // The request log so far, one line per request.
    QList<QByteArray> RequestLog();

private:
    QProcess process_;
    QString baseUrl_;
    QByteArray log_;
};

} // namespace e2e
