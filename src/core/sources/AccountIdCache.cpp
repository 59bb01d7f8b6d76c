#include "sources/AccountIdCache.h"
#include "util/FolderFiles.h"

#include "sources/api/InstagramApiJson.h"
#include "util/FileHelpers.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The file is ours and small; anything larger is not it.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

// Names of Instagram accounts: letters, digits, dots and underscores.
bool IsAccountName(const QString& name) {
    if (name.isEmpty() || name.size() > 64)
        return false;
    // Tabs and line breaks are excluded too, so an accepted name cannot break the line format of
    // the file.
    return std::all_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'_'; });
}

// The entries of the file; none when a line is of no form the file ever
// held: then it is another program's file of the same name. An entry whose id
// is no account id (an earlier version kept some) is dropped.
std::optional<QHash<QString, QString>> ParseIds(const QByteArray& text) {
    QHash<QString, QString> ids;
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 2)
            return std::nullopt;
        const QString name = QString::fromUtf8(fields.at(0)).toLower();
        const QString id = QString::fromLatin1(fields.at(1));
        if (!IsAccountName(name) || !IsPlainNumber(id))
            return std::nullopt;
        if (IsAccountId(id))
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
    const LocalFileStatus status = ReadRegularFile(path_, kLargestFile, text);
    if (status == LocalFileStatus::Missing)
        return;
    if (status != LocalFileStatus::Ok) {
        KeepForeignFile(LocalFileProblem(status, path_, kLargestFile));
        return;
    }
    if (const std::optional<QHash<QString, QString>> ids = ParseIds(text))
        ids_ = *ids;
    else
        KeepForeignFile(NotOursText());
}

QString CAccountIdCache::NotOursText() const {
    return QCoreApplication::translate("AccountIdCache", "文件内容不是账号编号：%1")
        .arg(QDir::toNativeSeparators(path_));
}

void CAccountIdCache::KeepForeignFile(const QString& why) {
    problem_ = QCoreApplication::translate(
                   "AccountIdCache",
                   "账号编号缓存未写入（%1），原文件保持不变，账号编号只在本次运行中记住")
                   .arg(why);
}

QString CAccountIdCache::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

QString CAccountIdCache::Find(const QString& userName) const {
    std::lock_guard lock(mutex_);
    return ids_.value(userName.toLower());
}

bool CAccountIdCache::Remember(const QString& userName, const QString& userId) {
    if (!IsAccountName(userName) || !IsAccountId(userId))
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
    // Recorded even when the table had no such name, because another run may have put it into the
    // file.
    forgotten_.insert(name);
    return Write();
}

// Read, merge and replace under the file's lock: entries other runs wrote
// meanwhile stay, and this run's own changes win for the names they touch.
bool CAccountIdCache::Write() {
    // A file that is not ours stays as it is; this run works from memory.
    if (path_.isEmpty() || !problem_.isEmpty())
        return false;
    const OwnFileUpdate update = UpdateOwnFileUnderLock(
        path_, kLargestFile, [this](const QByteArray& onDisk) -> std::optional<QByteArray> {
            std::optional<QHash<QString, QString>> read = ParseIds(onDisk);
            if (!read)
                return std::nullopt;
            QHash<QString, QString>& merged = *read;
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
    if (update == OwnFileUpdate::NotOurs)
        KeepForeignFile(NotOursText());
    return update == OwnFileUpdate::Written;
}
