// Instagram user ids found by name, kept between runs in a small file of the
// start-up folder: an account's id never changes, and asking the service for
// it is what it rate-limits most. One line per account, "name<TAB>id".
#pragma once

#include <QHash>
#include <QString>

#include <mutex>

class CAccountIdCache {
public:
    // Reads the file when it exists; an empty path keeps nothing.
    explicit CAccountIdCache(QString path);

    // The id remembered for the user name (any letter case); empty when none.
    QString Find(const QString& userName) const;
    // Remembers the id and rewrites the file at once; false when it could not
    // be written (the id is still remembered for this run).
    bool Remember(const QString& userName, const QString& userId);

    // Drops the name's id (its feed answered 404 or named another account)
    // and rewrites the file; false when it could not be written.
    bool Forget(const QString& userName);

    static QString FilePathIn(const QString& startupFolder);

private:
    bool Write() const;

    QString path_;
    mutable std::mutex mutex_;
    QHash<QString, QString> ids_; // lower-cased name -> id
};
