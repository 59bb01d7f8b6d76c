// The dialog tests need a QApplication, and the login window's profile must
// not touch the user's own: the per-user data and cache folders point into a
// temporary folder unless a restart phase brings its own.
#include "LoginRestartPhases.h"
#include "dialogs/LoginProfile.h"
#include "dialogs/WebEngineSetup.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

int main(int argc, char** argv) {
    // Test discovery runs the program without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray phase = qgetenv(LOGIN_PHASE_VARIABLE);
    std::optional<QTemporaryDir> userFolders;
    if (phase.isEmpty()) {
        userFolders.emplace();
        qputenv("XDG_DATA_HOME", QFile::encodeName(userFolders->filePath(QStringLiteral("data"))));
        qputenv("XDG_CACHE_HOME",
                QFile::encodeName(userFolders->filePath(QStringLiteral("cache"))));
    }
    PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrel-dialog-tests"));
    if (!phase.isEmpty()) {
        // The phase ends as a run of the window does.
        const int code = RunLoginRestartPhase(phase);
        CloseLoginProfile();
        return code;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
