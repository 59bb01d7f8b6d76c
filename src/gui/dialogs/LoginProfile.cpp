#include "dialogs/LoginProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>

namespace {
const QString PROFILE_NAME = QStringLiteral("login-browser");
}

QWebEngineProfile* LoginProfile(const QString& storageFolder) {
    QCoreApplication* app = QCoreApplication::instance();
    // Kept as a named child of the application rather than in a static, so it
    // never outlives the application object it belongs to.
    auto* profile = app->findChild<QWebEngineProfile*>(PROFILE_NAME, Qt::FindDirectChildrenOnly);
    if (profile)
        return profile;
    profile = new QWebEngineProfile(PROFILE_NAME, app);
    profile->setObjectName(PROFILE_NAME);
    profile->setPersistentStoragePath(
        storageFolder.isEmpty()
            ? QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                  .filePath(PROFILE_NAME)
            : storageFolder);
    // Sites often keep a login in a session cookie; it must survive a restart too.
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    return profile;
}
