/*
 * Runs the command line program and the demo server as child processes and collects their output
 * and exit codes. RunCli is StartCli followed by Finish; a caller that wants to send signals uses
 * the two separately and acts in between. Both programs get the same environment, without proxies.
 * The demo server announces its address on standard output, which the constructor waits for, and
 * logs requests on standard error, which RequestLog gathers.
 */
#include "CliProcess.h"

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include <csignal>

#include <signal.h>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace e2e {

QProcessEnvironment ChildEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Variable names are case-sensitive on Unix, so both spellings have to go, or a proxy set on
    // the machine would receive the requests meant for local servers.
    for (const QString& name : {u"http_proxy"_s, u"https_proxy"_s, u"HTTP_PROXY"_s,
                                u"HTTPS_PROXY"_s, u"all_proxy"_s, u"ALL_PROXY"_s})
        environment.remove(name);
    environment.insert(u"no_proxy"_s, u"127.0.0.1,localhost"_s);
    return environment;
}

std::unique_ptr<QProcess> StartCli(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(ChildEnvironment());
    process->start(testsupport::ProgramPath(u"kestrel-cli"_s), arguments);
    // A failed start isn't reported here; it shows in Finish, where waiting fails and the exit
    // code becomes -1.
    process->waitForStarted(5000);
    return process;
}

ST_CLIRESULT Finish(QProcess& process, int timeoutMs) {
    ST_CLIRESULT result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        // Waits again after the kill so that the child is reaped and its last output can be read
        // below.
        process.waitForFinished(5000);
    }
    // -1 stands for a timeout or a death by signal, which keeps both apart from the codes the
    // program returns itself.
    result.exitCode =
        process.exitStatus() == QProcess::NormalExit && result.finished ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

ST_CLIRESULT RunCli(const QStringList& arguments, int timeoutMs) {
    const std::unique_ptr<QProcess> process = StartCli(arguments);
    return Finish(*process, timeoutMs);
}

// The process must still be running: processId() is 0 otherwise, and kill() takes 0 as the
// caller's whole process group.
void SendSignal(const QProcess& process, int signal) {
    ::kill(static_cast<pid_t>(process.processId()), signal);
}

ST_CLIRESULT PressCtrlCTwice(QProcess& process, qint64& afterSecondMs) {
    SendSignal(process, SIGINT);
    // Two equal signals pending together would be delivered as one; the pause lets the first be
    // handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QElapsedTimer timer;
    // Started just before the second signal, so afterSecondMs leaves out the 200 ms pause.
    timer.start();
    SendSignal(process, SIGINT);
    ST_CLIRESULT result = Finish(process, 15000);
    afterSecondMs = timer.elapsed();
    return result;
}

CDemoServer::CDemoServer(const QStringList& arguments, bool logRequests) {
    process_.setProcessEnvironment(ChildEnvironment());
    process_.start(testsupport::ProgramPath(u"kestrel-demo-server"_s),
                   (logRequests ? QStringList() : QStringList{u"--quiet"_s}) + arguments);
    if (!process_.waitForStarted(5000))
        return;
    // One limit for the whole announcement, however many pieces the line arrives in.
    const QDeadlineTimer deadline(10000);
    QByteArray out;
    while (!deadline.hasExpired() && !out.contains('\n')) {
        process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        out += process_.readAllStandardOutput();
    }
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    const QByteArray prefix = "listening on ";
    if (line.startsWith(prefix))
        baseUrl_ = QString::fromLatin1(line.mid(prefix.size()));
}

CDemoServer::~CDemoServer() {
    Stop();
}

QString CDemoServer::Host() const {
    return QString(baseUrl_).remove(u"http://"_s);
}

QList<QByteArray> CDemoServer::RequestLog() {
    // A log line is written before its answer, so what a finished client asked
    // is all there; a short quiet spell collects it from the pipe.
    process_.setReadChannel(QProcess::StandardError);
    // Ends after 300 ms without new output, or once the server has stopped.
    while (process_.state() == QProcess::Running && process_.waitForReadyRead(300)) {
    }
    // Added to what earlier calls read, so each call returns the log from the start of the server.
    log_ += process_.readAllStandardError();
    QList<QByteArray> lines = log_.split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// May be called again: once the process has ended, the stored exit code is returned, so the
// destructor does no harm after an explicit stop. A server that has to be killed gives -1.
int CDemoServer::Stop() {
    if (process_.state() == QProcess::NotRunning)
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    process_.terminate(); // SIGTERM
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

} // namespace e2e
