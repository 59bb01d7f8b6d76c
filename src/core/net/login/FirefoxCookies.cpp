#include "net/login/FirefoxCookies.h"

#include "net/login/CookieDatabaseCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Firefox counts expiry in seconds, newer versions in milliseconds; no
// date in seconds reaches this far.
constexpr qint64 FIRST_MILLISECOND_EXPIRY = qint64(100000000000);
} // namespace

ST_COOKIEIMPORT ReadFirefoxCookies(const QString& databasePath, const CCookieScope& scope) {
    ST_COOKIEIMPORT result;
    CCookieDatabaseCopy copy(databasePath);
    if (!copy.IsOpen()) {
        result.problem = copy.Problem();
        return result;
    }
    QSqlQuery query(copy.Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "SELECT host, name, value, path, expiry, isSecure, isHttpOnly FROM moz_cookies"))) {
        result.problem =
            QCoreApplication::translate("ChromiumCookies", "Cookie 数据库 %1 的格式无法识别")
                .arg(QDir::toNativeSeparators(databasePath));
        return result;
    }
    while (query.next()) {
        ST_COOKIE cookie;
        cookie.domain = query.value(0).toString();
        cookie.name = query.value(1).toString();
        if (cookie.domain.isEmpty() || cookie.name.isEmpty() || !scope.Takes(cookie.domain))
            continue;
        cookie.value = query.value(2).toString();
        cookie.path = query.value(3).toString();
        if (cookie.path.isEmpty())
            cookie.path = QStringLiteral("/");
        qint64 expiry = query.value(4).toLongLong();
        if (expiry >= FIRST_MILLISECOND_EXPIRY)
            expiry /= 1000;
        cookie.expires = expiry > 0 ? expiry : 1; // Firefox keeps no session cookies here
        cookie.secure = query.value(5).toInt() != 0;
        cookie.httpOnly = query.value(6).toInt() != 0;
        result.cookies.append(cookie);
    }
    return result;
}
