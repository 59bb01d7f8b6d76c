// A private copy of a browser's cookie database, read in place of the
// original: a running browser keeps its database locked and its newest rows
// in the write-ahead log beside it, and the original is never to be changed.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

class CCookieDatabaseCopy {
public:
    // Copies the database and its "-wal" and "-journal" files (where present)
    // into a folder of the user's alone, and opens the copy.
    explicit CCookieDatabaseCopy(const QString& databasePath);
    ~CCookieDatabaseCopy();
    CCookieDatabaseCopy(const CCookieDatabaseCopy&) = delete;
    CCookieDatabaseCopy& operator=(const CCookieDatabaseCopy&) = delete;

    // Whether the copy is open; otherwise Problem() says why (in the
    // interface language, naming the database).
    bool IsOpen() const { return m_problem.isEmpty(); }
    QString Problem() const { return m_problem; }
    QSqlDatabase& Database() { return m_database; }

private:
    QTemporaryDir m_folder;
    QString m_connection;
    QSqlDatabase m_database;
    QString m_problem;
};
