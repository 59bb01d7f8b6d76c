#include "KestrelApp.h"

#include "AppOptions.h"
#include "Resources.h"
#include "ScreenFit.h"
#include "StartupFolderChoice.h"
#include "Translations.h"
#include "window/KestrelDlg.h"

#include "dialogs/LoginCookieBridge.h"
#include "dialogs/LoginProfile.h"
#include "dialogs/LoginSessionKeeper.h"

#include "net/login/LoginWindowStore.h"
#include "settings/ExtendedSettings.h"
#include "settings/InterfaceLanguage.h"
#include "settings/StartupFolders.h"

#include <QIcon>

#include <cstdio>

CKestrelApp::CKestrelApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestrel"));
    // Has to come before the icon is loaded, because its path points into these resources.
    InitKestrelResources();
    setWindowIcon(QIcon(APPLICATION_ICON));
    InstallChineseTranslations();
    CScreenFitFilter::Install();
}

CKestrelApp::~CKestrelApp() {
    CloseLoginProfile();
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
    options.currentFolder =
        ChooseWindowStartupFolder(ProcessProfilePlaces(arguments.profile), [](const QString& text) {
            const QByteArray bytes =
                (QStringLiteral("kestrel: ") + text + QLatin1Char('\n')).toLocal8Bit();
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
            ShowStartupFailure(text);
        });
    if (options.currentFolder.isEmpty())
        return 2;
    // The language lives in the start-up folder's settings, so it applies from
    // here on: the folder choice above always speaks Chinese.
    if (ReadInterfaceLanguage(options.currentFolder) == EInterfaceLanguage::English &&
        !UseEnglishInterface())
        std::fputs("kestrel: the English translation could not be loaded\n", stderr);
    options.address = arguments.address;

    // The login browser's cookies serve the program's own requests; its store
    // lives in the settings folder, where kestrel-cli finds it too. The browser
    // engine itself starts with the first login window.
    ReadStoredLoginCookies(LoginWindowStoreFolder(options.currentFolder));
    // With what kestrel-cli refreshed of that login since; what the window's
    // runs refresh goes back into the store.
    CLoginSessionKeeper session(
        options.currentFolder,
        LoginScopeOf(ReadExtendedSettings(StartupFolderFrom(options.currentFolder))));
    session.Load();

    CKestrelDlg dialog(std::move(options));
    ST_WINDOWHOOKS hooks = DefaultWindowHooks();
    hooks.runEnded = [&session] { session.Keep(); };
    dialog.SetHooks(std::move(hooks));
    setQuitOnLastWindowClosed(false);
    connect(&dialog, &QDialog::finished, this, [] { QCoreApplication::exit(0); });
    if (!dialog.OnInitDialog())
        return 1;
    return exec();
}
