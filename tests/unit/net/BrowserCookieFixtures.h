// Browser profiles made by the tests: Chromium's Cookies database (values
// encrypted here, independently of the program's code) and Firefox's
// cookies.sqlite.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace testsupport {

// AES-128-CBC with the 16-space IV under the key Chromium derives from password.
QByteArray ChromiumEncrypt(const QByteArray& password, const QByteArray& plain);

struct ST_CHROMIUMROW {
    QString host;
    QString name;
    QByteArray encrypted; // "v10..." or "v11..."; empty: the value is plain
    QString plain;
};

// A Cookies database of the given meta version at path.
void WriteChromiumCookies(const QString& path, int metaVersion, const QList<ST_CHROMIUMROW>& rows);

// The value as the browser stores it: mark, then the cipher text of (the
// host's SHA-256 digest, when withDigest, and) the value.
QByteArray ChromiumValue(const QByteArray& mark, const QByteArray& password, const QString& host,
                         const QByteArray& value, bool withDigest);

// A Firefox database held open like a running Firefox: exclusive lock, write-ahead
// log, no checkpoint; rows inserted later stay in the "-wal" file.
class CRunningFirefoxDatabase {
public:
    explicit CRunningFirefoxDatabase(const QString& path);
    ~CRunningFirefoxDatabase();
    void Insert(const QString& host, const QString& name, const QString& value, qint64 expiry);

private:
    QString m_connection;
    QSqlDatabase m_database;
};

} // namespace testsupport
