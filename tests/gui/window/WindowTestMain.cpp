// The window tests need a QApplication; the login browser's per-user folders
// and the documents folder point into a temporary folder, so nothing of the
// user's own is touched. Built once with the Chinese interface and once with
// the English one (KESTREL_TESTS_IN_ENGLISH).
#include "ScreenFit.h"
#include "app/InterfaceTranslation.h"
#include "app/Translations.h"
#include "dialogs/WebEngineSetup.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Test discovery runs the program without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir userFolders;
    qputenv("XDG_DATA_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("cache"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(userFolders.filePath(QStringLiteral("config"))));
    PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrel-window-tests"));
    // As the program does at its start.
#ifdef KESTREL_TESTS_IN_ENGLISH
    if (!InstallInterfaceTranslation(EInterfaceLanguage::English))
        return 1;
#else
    InstallChineseTranslations();
#endif
    CScreenFitFilter::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
