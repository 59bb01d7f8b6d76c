/*
 * Reads a browser profile's cookies from its SQLite file. ReadStoredBrowserCookies opens a
 * read-only connection, ReadCookieTable runs the query and CookieFromRow converts each row. A
 * missing file, a failed open and a failed query all give an empty list, just as a profile without
 * cookies does.
 */
#include "dialogs/StoredBrowserCookies.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace {
constexpr qint64 MICROSECONDS_PER_SECOND = 1000000;
constexpr qint64 SECONDS_FROM_1601_TO_1970 = 11644473600;

// The numbers are column positions in the SELECT of ReadCookieTable, so both must change together.
ST_COOKIE CookieFromRow(const QSqlQuery& row) {
    ST_COOKIE cookie;
    cookie.domain = row.value(0).toString();
    cookie.name = row.value(1).toString();
    cookie.value = row.value(2).toString();
    cookie.path = row.value(3).toString();
    if (cookie.path.isEmpty())
        cookie.path = QStringLiteral("/");
    cookie.expires = BrowserTimeToUnixSeconds(row.value(4).toLongLong());
    cookie.secure = row.value(5).toInt() != 0;
    cookie.httpOnly = row.value(6).toInt() != 0;
    return cookie;
}

QList<ST_COOKIE> ReadCookieTable(QSqlDatabase& database) {
    QList<ST_COOKIE> cookies;
    if (!database.open())
        return cookies;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // A row whose plain value is empty but whose encrypted value is not was
    // stored encrypted; without the browser's key it is of no use.
    if (!query.exec(QStringLiteral(
            "SELECT host_key, name, value, path, expires_utc, is_secure, is_httponly "
            "FROM cookies WHERE value <> '' OR length(encrypted_value) = 0")))
        return cookies;
    while (query.next())
        cookies.append(CookieFromRow(query));
    return cookies;
}
} // namespace

qint64 BrowserTimeToUnixSeconds(qint64 browserTime) {
    if (browserTime <= 0)
        return 0;
    // For example, 13300000000000000 becomes 13300000000 seconds, and less 11644473600 that is
    // 1655526400.
    const qint64 seconds = browserTime / MICROSECONDS_PER_SECOND - SECONDS_FROM_1601_TO_1970;
    return seconds > 0 ? seconds : 1; // before 1970: long expired, never "session"
}

QList<ST_COOKIE> ReadStoredBrowserCookies(const QString& profileFolder) {
    const QString databasePath = QDir(profileFolder).filePath(QStringLiteral("Cookies"));
    if (!QFileInfo(databasePath).isFile())
        return {};
    // A Qt database connection belongs to the thread that made it, so the thread id goes into its
    // name.
    const QString connection = QStringLiteral("kestrel-browser-cookies-%1")
                                   .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    QList<ST_COOKIE> cookies;
    {
        // The inner block destroys this handle before removeDatabase runs; Qt warns of a
        // connection still in use otherwise.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(databasePath);
        // With a timeout of 0 a locked database fails at once instead of making the caller wait.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=0"));
        cookies = ReadCookieTable(database);
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return cookies;
}
