#include "net/login/ChromiumCookies.h"

#include "net/login/ChromiumCrypto.h"
#include "net/login/CookieDatabaseCopy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
constexpr qint64 MICROSECONDS_PER_SECOND = 1000000;
constexpr qint64 SECONDS_FROM_1601_TO_1970 = 11644473600;
// From this database version on, a value starts with the SHA-256 digest of its host.
constexpr int FIRST_VERSION_WITH_HOST_DIGEST = 24;
constexpr qsizetype HOST_DIGEST_BYTES = 32;

int MetaVersion(QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'version'")) ||
        !query.next())
        return 0;
    return query.value(0).toInt();
}

// The names of the columns this version calls is_secure/is_httponly (older
// versions: secure/httponly); empty when the table is not one we know.
QString SelectStatement(QSqlDatabase& database) {
    const QSqlRecord columns = database.record(QStringLiteral("cookies"));
    const auto has = [&columns](const char* name) {
        return columns.indexOf(QLatin1StringView(name)) >= 0;
    };
    for (const char* name :
         {"host_key", "name", "value", "encrypted_value", "path", "expires_utc"}) {
        if (!has(name))
            return {};
    }
    const QString secure = has("is_secure") ? QStringLiteral("is_secure")
                           : has("secure")  ? QStringLiteral("secure")
                                            : QString();
    const QString httpOnly = has("is_httponly") ? QStringLiteral("is_httponly")
                             : has("httponly")  ? QStringLiteral("httponly")
                                                : QString();
    if (secure.isEmpty() || httpOnly.isEmpty())
        return {};
    return QStringLiteral("SELECT host_key, name, value, encrypted_value, path, expires_utc, %1, "
                          "%2 FROM cookies")
        .arg(secure, httpOnly);
}

// Decrypts the values of one database; keys are derived once, the keyring is
// asked once and only when a v11 value needs it.
class CValueDecrypter {
public:
    CValueDecrypter(const KeyringPasswordFunc& keyringPassword, bool hostDigest)
        : m_keyringPassword(keyringPassword), m_hostDigest(hostDigest) {}

    std::optional<QString> Plain(const QByteArray& encrypted, const QString& host,
                                 QString& problem) {
        const QByteArray mark = encrypted.left(3);
        const QByteArray cipher = encrypted.mid(3);
        std::optional<QByteArray> plain;
        if (mark == "v10") {
            plain = ChromiumDecrypt(m_fixedKey, cipher);
            if (!plain) // a browser started without any key store
                plain = ChromiumDecrypt(m_emptyKey, cipher);
        } else if (mark == "v11") {
            if (!KeyringKey(problem))
                return std::nullopt;
            plain = ChromiumDecrypt(*m_keyringKey, cipher);
            if (!plain)
                plain = ChromiumDecrypt(m_emptyKey, cipher);
            if (!plain)
                problem = QCoreApplication::translate("ChromiumCookies",
                                                      "桌面密钥环中的密码无法解密浏览器的 Cookie");
        } else {
            problem = QCoreApplication::translate("ChromiumCookies", "Cookie 的加密方式无法识别");
        }
        if (!plain) {
            if (problem.isEmpty())
                problem = QCoreApplication::translate("ChromiumCookies", "Cookie 无法解密");
            return std::nullopt;
        }
        if (m_hostDigest) {
            // The browser itself refuses a value whose digest is not its host's.
            if (plain->size() < HOST_DIGEST_BYTES ||
                plain->first(HOST_DIGEST_BYTES) !=
                    QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha256)) {
                problem = QCoreApplication::translate("ChromiumCookies", "Cookie 无法解密");
                return std::nullopt;
            }
            plain->remove(0, HOST_DIGEST_BYTES);
        }
        return QString::fromUtf8(*plain);
    }

private:
    bool KeyringKey(QString& problem) {
        if (m_keyringKey)
            return !m_keyringKey->isEmpty();
        std::optional<QByteArray> password;
        if (m_keyringPassword)
            password = m_keyringPassword(m_keyringProblem);
        else
            m_keyringProblem =
                QCoreApplication::translate("ChromiumCookies", "没有可用的桌面密钥环");
        m_keyringKey = password ? ChromiumKeyFromPassword(*password) : QByteArray();
        if (m_keyringKey->isEmpty())
            problem = m_keyringProblem;
        return !m_keyringKey->isEmpty();
    }

    const KeyringPasswordFunc& m_keyringPassword;
    const bool m_hostDigest;
    const QByteArray m_fixedKey = ChromiumFixedKey();
    const QByteArray m_emptyKey = ChromiumKeyFromPassword(QByteArray());
    std::optional<QByteArray> m_keyringKey;
    QString m_keyringProblem;
};
} // namespace

qint64 BrowserTimeToUnixSeconds(qint64 browserTime) {
    if (browserTime <= 0)
        return 0;
    const qint64 seconds = browserTime / MICROSECONDS_PER_SECOND - SECONDS_FROM_1601_TO_1970;
    return seconds > 0 ? seconds : 1; // before 1970: long expired, never "session"
}

ST_COOKIEIMPORT ReadChromiumCookies(const QString& databasePath, const CCookieScope& scope,
                                    const KeyringPasswordFunc& keyringPassword,
                                    EUnreadableValue unreadable) {
    ST_COOKIEIMPORT result;
    CCookieDatabaseCopy copy(databasePath);
    if (!copy.IsOpen()) {
        result.problem = copy.Problem();
        return result;
    }
    const QString shown = QDir::toNativeSeparators(databasePath);
    const QString select = SelectStatement(copy.Database());
    QSqlQuery query(copy.Database());
    query.setForwardOnly(true);
    if (select.isEmpty() || !query.exec(select)) {
        result.problem =
            QCoreApplication::translate("ChromiumCookies", "Cookie 数据库 %1 的格式无法识别")
                .arg(shown);
        return result;
    }
    CValueDecrypter decrypter(keyringPassword,
                              MetaVersion(copy.Database()) >= FIRST_VERSION_WITH_HOST_DIGEST);
    while (query.next()) {
        ST_COOKIE cookie;
        cookie.domain = query.value(0).toString();
        if (!scope.Takes(cookie.domain))
            continue;
        cookie.name = query.value(1).toString();
        cookie.value = query.value(2).toString();
        const QByteArray encrypted = query.value(3).toByteArray();
        if (cookie.value.isEmpty() && !encrypted.isEmpty()) {
            QString problem;
            const std::optional<QString> plain = decrypter.Plain(encrypted, cookie.domain, problem);
            if (!plain) {
                if (unreadable == EUnreadableValue::Skip)
                    continue;
                result.cookies.clear();
                result.problem = problem + QStringLiteral(" (") + shown + u')';
                return result;
            }
            cookie.value = *plain;
        }
        cookie.path = query.value(4).toString();
        if (cookie.path.isEmpty())
            cookie.path = QStringLiteral("/");
        cookie.expires = BrowserTimeToUnixSeconds(query.value(5).toLongLong());
        cookie.secure = query.value(6).toInt() != 0;
        cookie.httpOnly = query.value(7).toInt() != 0;
        if (!cookie.name.isEmpty() && !cookie.domain.isEmpty())
            result.cookies.append(cookie);
    }
    return result;
}
