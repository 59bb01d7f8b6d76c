// Takes a picture of the main window in list mode after it has listed and
// downloaded an account (the demo server's, for the documentation):
//   kestrel_window_screenshot PROFILE_DIR ADDRESS OUT.png [BEFORE.png]
// BEFORE.png, when given, shows the window as it opens.
// PROFILE_DIR holds the extended INI file that points the hosts at the server.
#include "dialogs/WebEngineSetup.h"
#include "window/ComboBox2.h"
#include "window/ControlIds.h"
#include "window/KestrelDlg.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 && arguments.size() != 5) {
        std::fputs("usage: kestrel_window_screenshot PROFILE_DIR ADDRESS OUT.png [BEFORE.png]\n",
                   stderr);
        return 2;
    }
    QTemporaryDir save;
    ST_STARTUPOPTIONS options = DefaultStartupOptions();
    options.currentFolder = QDir(arguments.at(1)).absolutePath();
    options.address = arguments.at(2);
    CKestrelDlg window(options);
    ST_WINDOWHOOKS hooks = DefaultWindowHooks();
    hooks.askYesNo = [](QWidget*, const QString&) { return false; };
    hooks.openWebAddress = [](const QString&) {};
    hooks.openFolder = [](const QString&) {};
    window.SetHooks(hooks);
    window.OnInitDialog();
    if (!QTest::qWaitFor([&] { return window.isVisible() && window.Controller().IsReady(); },
                         20000))
        return 1;
    if (arguments.size() == 5) {
        QTest::qWait(300);
        window.grab().save(arguments.at(4));
    }
    window.SavePathCombo()->SetEditText(QDir::toNativeSeparators(save.path()) + QDir::separator());
    window.ControlAs<QPushButton>(IDC_GET_LIST)->click();
    const auto* status = window.ControlAs<QLabel>(IDC_STATUS);
    if (!QTest::qWaitFor([&] { return status->text() == QStringLiteral("下载完毕"); }, 60000))
        return 1;
    QTest::qWait(300);
    const bool saved = window.grab().save(arguments.at(3));
    window.close();
    return saved ? 0 : 1;
}
