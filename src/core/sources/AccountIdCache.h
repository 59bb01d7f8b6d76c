// Instagram user ids found by name, kept between runs in a small file of the
// start-up folder: an account's id never changes, and asking the service for
// it is what it rate-limits most. One line per account, "name<TAB>id". Runs
// that end together each merge their changes into the file under a lock. A
// file of that name that is not ours (unreadable, too large, other content)
// is never replaced.
#pragma once

#include <QHash>
#include <QSet>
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
    // and rewrites the file; false when it could not be written. The removal
    // wins over the entry other runs may have kept in the file.
    bool Forget(const QString& accountName);

    static QString FilePathIn(const QString& startupFolder);

    // Why the file is left alone (it could not be read, or is another
    // program's): the ids then live in memory only. Empty while it is ours.
    QString Problem() const;

private:
    bool Write();
    void KeepForeignFile(const QString& why);
    QString NotOursText() const;

    QString path_;
    mutable std::mutex mutex_;
    QHash<QString, QString> ids_; // lower-cased name -> id
    // What this run changed: merged into whatever other runs wrote meanwhile.
    QHash<QString, QString> remembered_;
    QSet<QString> forgotten_;
    QString problem_;
};
