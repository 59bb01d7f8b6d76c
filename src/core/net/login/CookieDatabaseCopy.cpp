#include "net/login/CookieDatabaseCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {
std::atomic<int> nextConnection{0};

} // namespace

CCookieDatabaseCopy::CCookieDatabaseCopy(const QString& databasePath)
    : m_connection(QStringLiteral("kestrel-cookie-copy-%1").arg(nextConnection.fetch_add(1))) {
    const QString shown = QDir::toNativeSeparators(databasePath);
    if (!QFileInfo(databasePath).isFile()) {
        m_problem =
            QCoreApplication::translate("CookieDatabaseCopy", "找不到 Cookie 数据库 %1").arg(shown);
        return;
    }
    const QString copy = m_folder.filePath(QStringLiteral("cookies.db"));
    if (!m_folder.isValid() || !QFile::copy(databasePath, copy)) {
        m_problem = QCoreApplication::translate("CookieDatabaseCopy", "无法读取 Cookie 数据库 %1")
                        .arg(shown);
        return;
    }
    // The log holds what the browser wrote last; SQLite replays it on open.
    for (const QLatin1StringView suffix :
         {QLatin1StringView("-wal"), QLatin1StringView("-journal")}) {
        if (QFileInfo::exists(databasePath + suffix) &&
            !QFile::copy(databasePath + suffix, copy + suffix)) {
            m_problem =
                QCoreApplication::translate("CookieDatabaseCopy", "无法读取 Cookie 数据库 %1")
                    .arg(shown + suffix);
            return;
        }
    }
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_database.setDatabaseName(copy);
    m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!m_database.isValid() || !m_database.open())
        m_problem = QCoreApplication::translate("CookieDatabaseCopy", "无法打开 Cookie 数据库 %1")
                        .arg(shown);
}

CCookieDatabaseCopy::~CCookieDatabaseCopy() {
    if (m_database.isValid())
        m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}
