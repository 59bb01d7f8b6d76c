#include "BrowserCookieFixtures.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace testsupport {

namespace {
int nextConnection = 0;

void Exec(QSqlQuery& query, const QString& statement) {
    EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
}
} // namespace

QByteArray ChromiumEncrypt(const QByteArray& password, const QByteArray& plain) {
    unsigned char key[16];
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                           reinterpret_cast<const unsigned char*>("saltysalt"), 9, 1, 16, key);
    const QByteArray iv(16, ' ');
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key,
                       reinterpret_cast<const unsigned char*>(iv.constData()));
    QByteArray out(plain.size() + 32, '\0');
    int n = 0;
    int last = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    EVP_EncryptUpdate(context, bytes, &n, reinterpret_cast<const unsigned char*>(plain.constData()),
                      int(plain.size()));
    EVP_EncryptFinal_ex(context, bytes + n, &last);
    EVP_CIPHER_CTX_free(context);
    out.truncate(n + last);
    return out;
}

QByteArray ChromiumValue(const QByteArray& mark, const QByteArray& password, const QString& host,
                         const QByteArray& value, bool withDigest) {
    const QByteArray digest =
        withDigest ? QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha256)
                   : QByteArray();
    return mark + ChromiumEncrypt(password, digest + value);
}

void WriteChromiumCookies(const QString& path, int metaVersion, const QList<ST_CHROMIUMROW>& rows) {
    const QString connection = QStringLiteral("fixture-%1").arg(++nextConnection);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        Exec(q, QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)"));
        Exec(q, QStringLiteral("INSERT INTO meta VALUES ('version', '%1')").arg(metaVersion));
        Exec(q,
             QStringLiteral("CREATE TABLE cookies (creation_utc INTEGER, host_key TEXT, name TEXT, "
                            "value TEXT, encrypted_value BLOB, path TEXT, expires_utc INTEGER, "
                            "is_secure INTEGER, is_httponly INTEGER)"));
        for (const ST_CHROMIUMROW& row : rows) {
            q.prepare(QStringLiteral("INSERT INTO cookies VALUES (0, ?, ?, ?, ?, '/', "
                                     "15746918400000000, 0, 1)"));
            q.addBindValue(row.host);
            q.addBindValue(row.name);
            q.addBindValue(row.plain);
            q.addBindValue(row.encrypted);
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

CRunningFirefoxDatabase::CRunningFirefoxDatabase(const QString& path)
    : m_connection(QStringLiteral("firefox-%1").arg(++nextConnection)) {
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_database.setDatabaseName(path);
    EXPECT_TRUE(m_database.open());
    QSqlQuery q(m_database);
    Exec(q, QStringLiteral("PRAGMA journal_mode=WAL"));
    Exec(q, QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    Exec(q, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    Exec(q, QStringLiteral("CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, "
                           "originAttributes TEXT NOT NULL DEFAULT '', name TEXT, value TEXT, "
                           "host TEXT, path TEXT, expiry INTEGER, lastAccessed INTEGER, "
                           "creationTime INTEGER, isSecure INTEGER, isHttpOnly INTEGER)"));
}

CRunningFirefoxDatabase::~CRunningFirefoxDatabase() {
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

void CRunningFirefoxDatabase::Insert(const QString& host, const QString& name, const QString& value,
                                     qint64 expiry) {
    QSqlQuery q(m_database);
    q.prepare(QStringLiteral("INSERT INTO moz_cookies (name, value, host, path, expiry, "
                             "isSecure, isHttpOnly) VALUES (?, ?, ?, '/', ?, 0, 0)"));
    q.addBindValue(name);
    q.addBindValue(value);
    q.addBindValue(host);
    q.addBindValue(expiry);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

} // namespace testsupport
