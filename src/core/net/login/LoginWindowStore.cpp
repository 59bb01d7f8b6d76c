#include "net/login/LoginWindowStore.h"

#include "net/login/ChromiumCookies.h"

#include <QDir>
#include <QFileInfo>

QString LoginWindowStoreFolder(const QString& profileFolder) {
    return QDir(profileFolder).filePath(QStringLiteral("login-browser"));
}

ST_COOKIEIMPORT ReadLoginWindowCookies(const QString& storeFolder, const CCookieScope& scope) {
    const QString database = QDir(storeFolder).filePath(QStringLiteral("Cookies"));
    if (!QFileInfo(database).isFile())
        return {};
    return ReadChromiumCookies(database, scope, {}, EUnreadableValue::Skip);
}
