#include "sources/AccountIdCache.h"
#include "util/FolderFiles.h"

#include "sources/api/InstagramApiJson.h"
#include "util/FileHelpers.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The file is ours and small; anything larger is not it.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

// Names of Instagram accounts: letters, digits, dots and underscores.
bool IsAccountName(const QString& name) {
    if (name.isEmpty() || name.size() > 64)
        return false;
    return std::all_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'_'; });
}

QHash<QString, QString> ParseIds(const QByteArray& text) {
    QHash<QString, QString> ids;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 2)
            continue;
        const QString name = QString::fromUtf8(fields.at(0)).toLower();
        const QString id = QString::fromLatin1(fields.at(1));
        if (IsAccountName(name) && IsPlainNumber(id))
            ids.insert(name, id);
    }
    return ids;
}

} // namespace

QString CAccountIdCache::FilePathIn(const QString& startupFolder) {
    return startupFolder.isEmpty() ? QString() : FileInFolder(startupFolder, u"instagram-ids.txt");
}

CAccountIdCache::CAccountIdCache(QString path) : path_(std::move(path)) {
    if (path_.isEmpty())
        return;
    QByteArray text;
    if (ReadRegularFile(path_, kLargestFile, text) == LocalFileStatus::Ok)
        ids_ = ParseIds(text);
}

QString CAccountIdCache::Find(const QString& userName) const {
    std::lock_guard lock(mutex_);
    return ids_.value(userName.toLower());
}

bool CAccountIdCache::Remember(const QString& userName, const QString& userId) {
    if (!IsAccountName(userName) || !IsPlainNumber(userId))
        return false;
    std::lock_guard lock(mutex_);
    const QString name = userName.toLower();
    ids_.insert(name, userId);
    remembered_.insert(name, userId);
    forgotten_.remove(name);
    return Write();
}

bool CAccountIdCache::Forget(const QString& accountName) {
    std::lock_guard lock(mutex_);
    const QString name = accountName.toLower();
    ids_.remove(name);
    remembered_.remove(name);
    forgotten_.insert(name);
    return Write();
}

// Read, merge and replace under the file's lock: entries other runs wrote
// meanwhile stay, and this run's own changes win for the names they touch.
bool CAccountIdCache::Write() {
    if (path_.isEmpty())
        return false;
    return UpdateFileUnderLock(path_, kLargestFile, [this](const QByteArray& onDisk) {
        QHash<QString, QString> merged = ParseIds(onDisk);
        for (auto it = remembered_.cbegin(); it != remembered_.cend(); ++it)
            merged.insert(it.key(), it.value());
        for (const QString& name : std::as_const(forgotten_))
            merged.remove(name);
        ids_ = merged;
        QByteArray text;
        for (auto it = merged.cbegin(); it != merged.cend(); ++it)
            text += it.key().toUtf8() + '\t' + it.value().toLatin1() + '\n';
        return text;
    });
}
