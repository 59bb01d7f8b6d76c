#include "sources/AccountIdCache.h"

#include "sources/InstagramApiJson.h"
#include "util/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

QString CAccountIdCache::FilePathIn(const QString& startupFolder) {
    return startupFolder.isEmpty() ? QString() : startupFolder + u"instagram-ids.txt"_s;
}

CAccountIdCache::CAccountIdCache(QString path) : path_(std::move(path)) {
    if (path_.isEmpty())
        return;
    const QFileInfo info(path_);
    if (!info.isFile() || info.size() > kLargestFile)
        return;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 2)
            continue;
        const QString name = QString::fromUtf8(fields.at(0)).toLower();
        const QString id = QString::fromLatin1(fields.at(1));
        if (IsAccountName(name) && IsPlainNumber(id))
            ids_.insert(name, id);
    }
}

QString CAccountIdCache::Find(const QString& userName) const {
    std::lock_guard lock(mutex_);
    return ids_.value(userName.toLower());
}

bool CAccountIdCache::Remember(const QString& userName, const QString& userId) {
    if (!IsAccountName(userName) || !IsPlainNumber(userId))
        return false;
    std::lock_guard lock(mutex_);
    ids_.insert(userName.toLower(), userId);
    return Write();
}

bool CAccountIdCache::Forget(const QString& userName) {
    std::lock_guard lock(mutex_);
    if (ids_.remove(userName.toLower()) == 0)
        return true;
    return Write();
}

// Written beside the target and renamed over it: a reader never sees half a
// file, and a symlink standing at the path is replaced, not written through.
bool CAccountIdCache::Write() const {
    if (path_.isEmpty())
        return false;
    QByteArray text;
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
        text += it.key().toUtf8() + '\t' + it.value().toLatin1() + '\n';
    return ReplaceFileContents(path_, text);
}
