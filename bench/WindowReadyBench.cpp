// Start-up time of the main window, for the whole-run benchmark
// (bench/run_bench_more.sh; not part of ctest). It starts the window the way
// the kestrel program does and ends as soon as the window reports Ready:
//
//   bench_window_ready PROFILE_DIR
//
// Prints "main_to_ready_ms N" (from the top of main) and "ready_epoch_ms N"
// (wall clock at Ready, so that the caller can add the time before main), then
// exits 0; exits 1 when the window is not ready within 20 s.
#include "app/Resources.h"
#include "dialogs/LoginCookieBridge.h"
#include "dialogs/WebEngineSetup.h"
#include "window/KestrelDlg.h"
#include "window/WindowHooks.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kReadyLimitMs = 20000;

long long EpochMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: bench_window_ready PROFILE_DIR\n", stderr);
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Kestrel"));
    InitKestrelResources();

    ST_STARTUPOPTIONS options = DefaultStartupOptions();
    options.currentFolder = QDir(arguments.at(1)).absolutePath();
    StartLoginCookieBridge();
    CKestrelDlg window(std::move(options));
    // Nothing may wait for a person or open anything outside the process.
    ST_WINDOWHOOKS hooks = DefaultWindowHooks();
    hooks.askYesNo = [](QWidget*, const QString&) { return false; };
    hooks.openWebAddress = [](const QString&) {};
    hooks.openFolder = [](const QString&) {};
    window.SetHooks(hooks);

    int status = 1;
    QObject::connect(&window, &CKestrelDlg::Ready, &app, [&] {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count();
        std::printf("main_to_ready_ms %lld\nready_epoch_ms %lld\n", static_cast<long long>(elapsed),
                    EpochMilliseconds());
        std::fflush(stdout);
        status = 0;
        QCoreApplication::quit();
    });
    QTimer::singleShot(kReadyLimitMs, &app, [] { QCoreApplication::quit(); });
    if (!window.OnInitDialog())
        return 1;
    QApplication::exec();
    window.close();
    return status;
}
