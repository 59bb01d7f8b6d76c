#include "dialogs/LoginProfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <chrono>

namespace {
const QString PROFILE_NAME = QStringLiteral("login-browser");
// Kept on the application object, like the profile itself.
const char FOLDER_PROPERTY[] = "kestrelLoginProfileFolder";

QWebEngineProfile* ExistingProfile() {
    return QCoreApplication::instance()->findChild<QWebEngineProfile*>(PROFILE_NAME,
                                                                       Qt::FindDirectChildrenOnly);
}

// Whether this process still has the file open; the browser's database
// threads run in it. False where the system does not tell.
bool ProcessHasOpen(const QString& path) {
    // The system names an open file by its path with the links resolved.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    const QFileInfoList descriptors =
        QDir(QStringLiteral("/proc/self/fd"))
            .entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& descriptor : descriptors) {
        if (descriptor.symLinkTarget() == file)
            return true;
    }
    return false;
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

void CloseLoginProfile() {
    QWebEngineProfile* profile = ExistingProfile();
    if (!profile)
        return;
    // A page must not outlive its profile; the login windows are gone by now,
    // what is left are pages the profile owns itself.
    qDeleteAll(profile->findChildren<QWebEnginePage*>());
    const QString cookies =
        QDir(profile->persistentStoragePath()).filePath(QStringLiteral("Cookies"));
    delete profile;
    // The browser closes the database on its own threads once the profile is
    // gone, writing what it still held first; its tasks need the event loop.
    using namespace std::chrono_literals;
    const QDeadlineTimer deadline(10s);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!ProcessHasOpen(cookies) || deadline.hasExpired())
            loop.quit();
    });
    poll.start(10ms);
    if (ProcessHasOpen(cookies))
        loop.exec();
}
