// kestrel-cli: lists every account address and downloads the pictures with the
// same controller and jobs as the window.
#include "CliOptions.h"
#include "CliSettings.h"
#include "JsonEvents.h"
#include "TerminalView.h"

#include "KestrelVersion.h"
#include "app/InterfaceTranslation.h"
#include "app/KestrelController.h"
#include "app/LoginSession.h"
#include "app/RunOutcome.h"
#include "app/ServiceCheck.h"
#include "net/CookieJar.h"
#include "net/login/SessionFile.h"
#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"
#include "settings/SettingsStore.h"
#include "settings/StartupFolders.h"
#include "sources/AlbumAddress.h"
#include "sources/InstagramAccount.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

namespace {

std::atomic<int> interruptCount{0};
std::atomic<int> lastStopSignal{SIGINT};
std::atomic<bool> stopAsked{false}; // the flag the service check polls

extern "C" void OnInterrupt(int signalNumber) {
    lastStopSignal.store(signalNumber);
    interruptCount.fetch_add(1);
    stopAsked.store(true);
}

void CatchStopSignals() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

enum ExitStatus { EXIT_OK = 0, EXIT_FAILED = 1, EXIT_USAGE = 2 };

// A stopped run exits as shells report a process ended by that signal:
// 130 after Ctrl-C (SIGINT), 143 after SIGTERM.
int StoppedStatus() {
    return 128 + lastStopSignal.load();
}

void PrintOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void PrintError(const QString& text) {
    const QByteArray bytes = (QStringLiteral("kestrel-cli: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// Turns Ctrl-C into the stop button; a second one ends the transfers at once.
class CInterruptWatcher {
public:
    explicit CInterruptWatcher(CKestrelController& controller) : controller_(controller) {
        CatchStopSignals();
        thread_ = std::thread([this] { Watch(); });
    }
    ~CInterruptWatcher() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one(); // the program should not end up to a poll interval late
        thread_.join();
    }
    bool Interrupted() const { return interruptCount.load() > 0; }

private:
    void Watch() {
        int handled = 0;
        std::unique_lock lock(mutex_);
        while (!done_) {
            const int count = interruptCount.load();
            if (count > handled) {
                lock.unlock();
                if (handled == 0 && controller_.DownloadJobState() != DOWNLOAD_IDLE)
                    controller_.OnDownloadClicked(); // the stop button
                if (count >= 2)
                    controller_.AbortTransfers();
                lock.lock();
                handled = count;
            }
            // A signal handler cannot notify: the count is polled.
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    CKestrelController& controller_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// The login of this run into the jar: --cookies, --cookies-from-browser, or
// the login window's stored login unless --no-login. An exit status when it
// cannot be taken (told on standard error), none when the run goes on.
std::optional<int> LoadLogin(const ST_CLIOPTIONS& options, CLoginSession& session,
                             CTerminalView& view) {
    ST_LOGINCHOICE choice;
    choice.noLogin = options.noLogin;
    choice.cookiesFile = options.cookies;
    if (!options.cookiesFromBrowser.isEmpty()) {
        QString error;
        choice.browser = ParseBrowserChoice(options.cookiesFromBrowser, error);
    }
    QString problem;
    switch (session.Load(choice, CCookieJar::Instance(), problem)) {
    case ELoginLoad::Taken:
        break;
    case ELoginLoad::NotFound:
        PrintError(problem);
        return EXIT_USAGE;
    case ELoginLoad::Unreadable:
        PrintError(problem);
        return EXIT_FAILED;
    }
    if (session.Source() == ELoginSource::LoginWindow)
        view.PrintLine(QCoreApplication::translate("KestrelCli", "使用登录窗口保存的登录信息"));
    else if (session.Source() == ELoginSource::Browser)
        view.PrintLine(QCoreApplication::translate("KestrelCli", "使用浏览器中的登录信息：%1")
                           .arg(session.Describe()));
    return std::nullopt;
}

// The session the service refreshed during the run, for the next run.
void KeepSession(const CLoginSession& session) {
    if (!session.KeepSession(CCookieJar::Instance()))
        PrintError(QCoreApplication::translate("KestrelCli", "无法保存登录会话文件 %1")
                       .arg(QDir::toNativeSeparators(SessionFilePath(session.ProfileFolder()))));
}

// The service check: one line per route on standard output, each as soon as
// its route has answered. Ctrl-C ends it with the rows it has, as its time
// limit does.
// The check asks about an account: any other address is refused, never cut
// into one. Empty for an account address.
QString ServiceCheckRefusal(const QString& address, const CKestrelController& controller) {
    const ST_ALBUMADDRESS read = ReadAlbumAddress(address, controller.Extended().instagramWebHost);
    if (read.reading == AddressReading::Album && read.kind == AlbumKind::Account)
        return {};
    const QString refusal = AddressRefusalText(read, address);
    return refusal.isEmpty() ? QStringLiteral("not an account address: %1").arg(address) : refusal;
}

int CheckService(const ST_CLIOPTIONS& options, CKestrelController& controller,
                 const CLoginSession& session) {
    CatchStopSignals();
    const CServiceCheck check(controller.Extended(), &stopAsked);
    const ST_SERVICECHECK checked = check.Run(*options.checkService, [](const ST_ROUTEPROBE& row) {
        PrintOut(CServiceCheck::FormatRow(row));
        std::fflush(stdout); // a row is worth seeing while the next route is asked
    });
    if (checked.end == ServiceCheckEnd::TimedOut)
        PrintOut(CServiceCheck::TimedOutText(controller.Extended()) + QLatin1Char('\n'));
    // The login named as --print-settings names it, for a report to quote.
    PrintOut(QCoreApplication::translate("KestrelCli", "登录：%1").arg(session.Describe()) +
             QLatin1Char('\n') + session.SettingLines());
    KeepSession(session);
    switch (checked.end) {
    case ServiceCheckEnd::Stopped:
        return StoppedStatus();
    case ServiceCheckEnd::TimedOut:
        return EXIT_FAILED;
    case ServiceCheckEnd::Done:
        break;
    }
    return CServiceCheck::Passed(checked.rows) ? EXIT_OK : EXIT_FAILED;
}

int RunExitCode(const ST_RUNSTATS& stats, CTerminalView& view, bool interrupted,
                bool addressRefused);

int Run(const ST_CLIOPTIONS& options) {
    const ST_PROFILEFOLDER profile = ChooseProfileFolder(ProcessProfilePlaces(options.profile));
    if (!profile.error.isEmpty()) {
        PrintError(options.profile.isEmpty()
                       ? QCoreApplication::translate("KestrelCli",
                                                     "%1（可用 --profile 指定另一个设置文件夹）")
                             .arg(profile.error)
                       : profile.error);
        return EXIT_USAGE;
    }
    // A soft.dat or INI file that is no regular file (a FIFO) or too large is
    // refused at once rather than waited on or read whole.
    const QString startupFolder = StartupFolderFrom(profile.folder);
    for (const QString& problem : {SettingsFileProblem(startupFolder),
                                   CIni(ExtendedSettingsFilePath(startupFolder)).Problem()}) {
        if (!problem.isEmpty()) {
            PrintError(problem);
            return EXIT_USAGE;
        }
    }
    // Only now is the INI file known to be safe to read.
    if (!options.language)
        InstallInterfaceTranslation(ReadInterfaceLanguage(startupFolder));
    CJsonEvents json;
    CTerminalView view(options.quiet, options.json ? &json : nullptr);
    CKestrelController controller(view);
    controller.LoadSettings(startupFolder);
    // A number in the INI file that its setting cannot hold is bad usage, as on
    // the command line.
    if (const QStringList problems = ReadExtendedSettings(startupFolder).problems;
        !problems.isEmpty()) {
        for (const QString& problem : problems)
            PrintError(problem);
        return EXIT_USAGE;
    }

    QString error;
    if (!ApplyCliSettings(options, controller, error)) {
        view.PrintLine(error);
        return EXIT_USAGE;
    }
    if (options.saveSettings && !controller.SaveSettingsNow()) {
        PrintError(QCoreApplication::translate("KestrelCli", "无法保存设置文件 %1")
                       .arg(QDir::toNativeSeparators(controller.StartupFolder() +
                                                     QStringLiteral("soft.dat"))));
        return EXIT_FAILED;
    }
    if (options.addresses.isEmpty() && !options.printSettings && !options.checkService) {
        if (options.saveSettings)
            return EXIT_OK;
        PrintError(QStringLiteral("no account address given (try --help)"));
        return EXIT_USAGE;
    }
    CLoginSession session(profile.folder, LoginScopeOf(controller.Extended()));
    // Standard output holds the events alone.
    if (options.json && (options.printSettings || options.checkService)) {
        PrintError(QStringLiteral("--json goes with a download, not with --print-settings or "
                                  "--check-service"));
        return EXIT_USAGE;
    }
    if (options.printSettings) {
        if (const std::optional<int> failed = LoadLogin(options, session, view))
            return *failed;
        PrintOut(FormatSettings(controller, session));
        return EXIT_OK;
    }
    if (options.checkService) {
        if (const QString refusal = ServiceCheckRefusal(*options.checkService, controller);
            !refusal.isEmpty()) {
            PrintError(refusal);
            return EXIT_USAGE;
        }
        if (const std::optional<int> failed = LoadLogin(options, session, view))
            return *failed;
        return CheckService(options, controller, session);
    }
    // Every address is read before anything is listed: one that names no
    // album that can be listed is a usage error.
    for (const QString& address : options.addresses) {
        const ST_ALBUMADDRESS read =
            ReadAlbumAddress(address, controller.Extended().instagramWebHost);
        if (read.reading == AddressReading::NoAddress) {
            PrintError(QStringLiteral("not an account address: %1").arg(address));
            return EXIT_USAGE;
        }
        if (const QString refusal = AddressRefusalText(read, address); !refusal.isEmpty()) {
            PrintError(refusal);
            return EXIT_USAGE;
        }
    }
    if (const std::optional<int> failed = LoadLogin(options, session, view))
        return *failed;

    const SettingsBlock settings = controller.Settings();
    const QStringList savePaths = HistoryItems(settings, HISTORY_SAVE_PATH);
    const QString savePath =
        !options.save.isEmpty()
            ? options.save
            : ChooseInitialSavePath(
                  controller.StartupFolder(),
                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                  savePaths.isEmpty() ? QString() : savePaths.first());
    controller.SetSavePathText(savePath);
    controller.SetReady();

    CInterruptWatcher watcher(controller);
    bool addressRefused = false; // named by the controller's message
    for (const QString& address : options.addresses) {
        if (watcher.Interrupted()) {
            KeepSession(session);
            return StoppedStatus();
        }
        controller.RefreshExtendedSettings();
        addressRefused = addressRefused || IsInvalidInstagramPostAddress(
                                               address, controller.Extended().instagramWebHost);
        controller.ListAddress(address);
    }
    KeepAddressHistory(controller, options.addresses);
    if (watcher.Interrupted()) {
        KeepSession(session);
        return StoppedStatus();
    }
    controller.RunDownloadOfAllAlbums();
    KeepSession(session);

    const ST_RUNSTATS stats = controller.LastRunStats();
    const int exitCode = RunExitCode(stats, view, watcher.Interrupted(), addressRefused);
    if (options.json)
        json.Summary(stats, exitCode);
    return exitCode;
}

// The run's summary line on standard error, and the exit status it ends with.
int RunExitCode(const ST_RUNSTATS& stats, CTerminalView& view, bool interrupted,
                bool addressRefused) {
    if (stats.savePathFailed)
        return EXIT_USAGE;
    // The albums not fully listed were named, one line each, by the run's message.
    const int albumsFailed = static_cast<int>(stats.albumFailures.size());
    view.PrintLine(
        QCoreApplication::translate(
            "KestrelCli", "共 %1 个相册，列出 %2 张图片，已下载 %3 张，失败 %4 张%5%6%7，保存在 %8")
            .arg(stats.albums)
            .arg(stats.listed)
            .arg(stats.written)
            .arg(stats.failed)
            .arg(stats.skipped > 0
                     ? QCoreApplication::translate("KestrelCli", "，跳过 %1 张（超出大小限制）")
                           .arg(stats.skipped)
                     : QString())
            .arg((stats.alreadyHad > 0 ? QCoreApplication::translate("KestrelCli", "，已有 %1 张")
                                             .arg(stats.alreadyHad)
                                       : QString()) +
                 (stats.listFiles > 0
                      ? QCoreApplication::translate("KestrelCli", "，下载列表 %1 个")
                            .arg(stats.listFiles)
                      : QString()))
            .arg(albumsFailed > 0
                     ? QCoreApplication::translate("KestrelCli", "，%1 个相册未能完整获取")
                           .arg(albumsFailed)
                     : QString())
            .arg(QDir::toNativeSeparators(stats.folder)));
    if (stats.stopped || interrupted)
        return StoppedStatus();
    if (stats.loginNeeded)
        view.PrintLine(QCoreApplication::translate(
            "KestrelCli", "（命令行中可用 --cookies-from-browser 浏览器 取用浏览器的登录，或用 "
                          "--cookies 文件 载入浏览器导出的 cookies.txt）"));
    if (stats.failed > 0 || albumsFailed > 0)
        view.PrintLine(RunStatusText(stats)); // the last line says how the run ended
    // Pictures the user's own size limits left out are no failure.
    const bool anyFailed = stats.failed > 0 || stats.listFilesFailed > 0 || stats.loginNeeded ||
                           albumsFailed > 0 || addressRefused;
    return anyFailed ? EXIT_FAILED : EXIT_OK;
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef SIGPIPE
    // Output closed early (`kestrel-cli ... | head`): the run goes on silently
    // and finishes, writes to the closed pipe just fail.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QString error;
    const std::optional<ST_CLIOPTIONS> options = ParseCliOptions(arguments, error);
    if (!options) {
        PrintError(error + QStringLiteral(" (try --help)"));
        return EXIT_USAGE;
    }
    if (options->help) {
        std::fputs(kCliUsage, stdout);
        return EXIT_OK;
    }
    if (options->version) {
        std::fputs("kestrel-cli " KESTREL_VERSION "\n", stdout);
        return EXIT_OK;
    }
    // A language asked for on the command line holds from the first message on.
    if (options->language)
        InstallInterfaceTranslation(*options->language);
    return Run(*options);
}
