// Takes a picture of the main window in list mode after it has listed and
// downloaded an account (the demo server's, for the documentation):
//   kestrel_window_screenshot PROFILE_DIR ADDRESS OUT.png [BEFORE.png [SPLASH.png [HELP.png]]]
// BEFORE.png, when given, shows the window as it opens, SPLASH.png the screen
// around the splash window while the configuration loads, HELP.png the help
// window at its first page. "-" leaves a picture out.
// PROFILE_DIR holds the extended INI file that points the hosts at the server.
#include "ScreenFit.h"
#include "app/SplashScreenEx.h"
#include "app/Translations.h"
#include "dialogs/WebEngineSetup.h"
#include "help/HelpWindow.h"
#include "settings/InterfaceLanguage.h"
#include "window/ComboBox2.h"
#include "window/ControlIds.h"
#include "window/KestrelDlg.h"
#include "window/MenuCommands.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    InstallChineseTranslations();
    CScreenFitFilter::Install();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4 || arguments.size() > 7) {
        std::fputs("usage: kestrel_window_screenshot PROFILE_DIR ADDRESS OUT.png [BEFORE.png "
                   "[SPLASH.png [HELP.png]]]\n",
                   stderr);
        return 2;
    }
    const auto wanted = [&arguments](int index) {
        return arguments.size() > index && arguments.at(index) != QLatin1StringView("-");
    };
    QTemporaryDir save;
    ST_STARTUPOPTIONS options = DefaultStartupOptions();
    options.currentFolder = QDir(arguments.at(1)).absolutePath();
    // The settings functions take the folder with its separator at the end.
    if (ReadInterfaceLanguage(options.currentFolder + QDir::separator()) ==
            EInterfaceLanguage::English &&
        !UseEnglishInterface())
        return 1;
    options.address = arguments.at(2);
    std::atomic<bool> splashTaken{!wanted(5)};
    if (!splashTaken) {
        const auto load = options.loadRemoteConfig;
        options.loadRemoteConfig = [&, load](const QString& folder,
                                             const std::atomic<bool>* abort) {
            while (!splashTaken && !abort->load())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return load(folder, abort);
        };
    }
    CKestrelDlg window(options);
    ST_WINDOWHOOKS hooks = DefaultWindowHooks();
    hooks.askYesNo = [](QWidget*, const QString&) { return false; };
    // A run that fails ends with a box: the picture is of what stays after it.
    hooks.showMessage = [](QWidget*, const QString&) {};
    hooks.showWarning = [](QWidget*, const QString&) {};
    hooks.openWebAddress = [](const QString&) {};
    hooks.openFolder = [](const QString&) {};
    window.SetHooks(hooks);
    window.OnInitDialog();
    if (!splashTaken) {
        QTest::qWait(800); // after the fade-in
        const CSplashScreenEx* splash = window.Splash();
        const QRect around = splash ? splash->geometry().adjusted(-20, -20, 20, 20) : QRect();
        if (splash && QGuiApplication::primaryScreen())
            QGuiApplication::primaryScreen()
                ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                .save(arguments.at(5));
        splashTaken = true;
    }
    if (!QTest::qWaitFor([&] { return window.isVisible() && window.Controller().IsReady(); },
                         20000))
        return 1;
    if (wanted(4)) {
        QTest::qWait(300);
        window.grab().save(arguments.at(4));
    }
    window.SavePathCombo()->SetEditText(QDir::toNativeSeparators(save.path()) + QDir::separator());
    window.ControlAs<QPushButton>(IDC_GET_LIST)->click();
    const auto* status = window.ControlAs<QLabel>(IDC_STATUS);
    // Done, or (an account the server does not have) ended short.
    const auto ended = [&] {
        return status->text() == QCoreApplication::translate("RunOutcome", "下载完毕") ||
               status->text().startsWith(
                   QCoreApplication::translate("RunOutcome", "下载结束：%1个相册未能完整获取")
                       .section(u'%', 0, 0));
    };
    if (!QTest::qWaitFor(ended, 60000))
        return 1;
    QTest::qWait(300);
    bool saved = window.grab().save(arguments.at(3));
    if (wanted(6)) {
        window.OnCommand(ID_HELP);
        QTest::qWait(500);
        saved = saved && window.HelpWindow() && window.HelpWindow()->grab().save(arguments.at(6));
    }
    window.close();
    return saved ? 0 : 1;
}
