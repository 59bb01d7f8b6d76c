#include "KestrelApp.h"

#include "AppOptions.h"
#include "Resources.h"
#include "ScreenFit.h"
#include "Translations.h"
#include "window/KestrelDlg.h"

#include "dialogs/LoginCookieBridge.h"

#include <QDir>
#include <QIcon>

#include <cstdio>

CKestrelApp::CKestrelApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrel"));
    InitKestrelResources();
    setWindowIcon(QIcon(APPLICATION_ICON));
    InstallChineseTranslations();
    CScreenFitFilter::Install();
}

int CKestrelApp::Run() {
    const ST_APPOPTIONS arguments = ParseAppOptions(QCoreApplication::arguments());
    if (arguments.help || !arguments.error.isEmpty()) {
        const QByteArray text =
            ((arguments.error.isEmpty() ? QString() : arguments.error + QLatin1Char('\n')) +
             AppUsage())
                .toLocal8Bit();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()),
                    arguments.help ? stdout : stderr);
        return arguments.help ? 0 : 2;
    }
    ST_STARTUPOPTIONS options = DefaultStartupOptions();
    if (!arguments.profile.isEmpty()) {
        if (!QDir(arguments.profile).exists()) {
            const QByteArray text = QStringLiteral("kestrel: profile folder does not exist: %1\n")
                                        .arg(arguments.profile)
                                        .toLocal8Bit();
            std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
            return 2;
        }
        options.currentFolder = QDir(arguments.profile).absolutePath();
    }
    options.address = arguments.address;

    // The login browser's cookies serve the program's own requests.
    StartLoginCookieBridge();

    CKestrelDlg dialog(std::move(options));
    setQuitOnLastWindowClosed(false);
    connect(&dialog, &QDialog::finished, this, [] { QCoreApplication::exit(0); });
    if (!dialog.OnInitDialog())
        return 1;
    return exec();
}
