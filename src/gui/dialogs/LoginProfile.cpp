#include "dialogs/LoginProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWebEngineProfile>

namespace {
const QString PROFILE_NAME = QStringLiteral("login-browser");
// Kept on the application object, like the profile itself.
const char FOLDER_PROPERTY[] = "kestrelLoginProfileFolder";

QWebEngineProfile* ExistingProfile() {
    return QCoreApplication::instance()->findChild<QWebEngineProfile*>(PROFILE_NAME,
                                                                       Qt::FindDirectChildrenOnly);
}
} // namespace

QString LoginProfileFolder() {
    const QString chosen = QCoreApplication::instance()->property(FOLDER_PROPERTY).toString();
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(PROFILE_NAME);
}

void SetLoginProfileFolder(const QString& storageFolder) {
    if (storageFolder.isEmpty() || ExistingProfile())
        return;
    QCoreApplication::instance()->setProperty(FOLDER_PROPERTY, storageFolder);
}

QWebEngineProfile* LoginProfile(const QString& storageFolder) {
    // Kept as a named child of the application rather than in a static, so it
    // never outlives the application object it belongs to.
    if (QWebEngineProfile* profile = ExistingProfile())
        return profile;
    SetLoginProfileFolder(storageFolder);
    auto* profile = new QWebEngineProfile(PROFILE_NAME, QCoreApplication::instance());
    profile->setObjectName(PROFILE_NAME);
    profile->setPersistentStoragePath(LoginProfileFolder());
    // Sites often keep a login in a session cookie; it must survive a restart too.
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    return profile;
}
