#include "sources/api/QueryIdCache.h"

#include "util/FileHelpers.h"
#include "util/FolderFiles.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char kFirstLine[] = "# Kestrel: Instagram query ids read from the site";
// The file is ours and small; anything larger is not it.
constexpr qint64 kLargestFile = 256 * 1024;

bool IsOperationName(const QString& name) {
    return !name.isEmpty() && name.size() <= 128 &&
           std::all_of(name.cbegin(), name.cend(), [](QChar c) {
               return (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == u'_';
           });
}

bool IsQueryId(const QString& id) {
    return !id.isEmpty() && id.size() <= 24 &&
           std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsOurs(const QByteArray& text) {
    return text.startsWith(kFirstLine);
}

QHash<QString, CQueryIdCache::ST_ENTRY> ParseEntries(const QByteArray& text) {
    QHash<QString, CQueryIdCache::ST_ENTRY> entries;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 3)
            continue;
        const QString name = QString::fromLatin1(fields.at(0));
        const QString id = QString::fromLatin1(fields.at(1));
        const QDate found = QDate::fromString(QString::fromLatin1(fields.at(2)), Qt::ISODate);
        if (IsOperationName(name) && IsQueryId(id) && found.isValid())
            entries.insert(name, {id, found});
    }
    return entries;
}

} // namespace

QString CQueryIdCache::FilePathIn(const QString& startupFolder) {
    return startupFolder.isEmpty() ? QString()
                                   : FileInFolder(startupFolder, u"instagram-query-ids.txt");
}

CQueryIdCache::CQueryIdCache(QString path) : path_(std::move(path)) {
    if (path_.isEmpty())
        return;
    QByteArray text;
    switch (ReadRegularFile(path_, kLargestFile, text)) {
    case LocalFileStatus::Missing:
        writable_ = true;
        break;
    case LocalFileStatus::Ok:
        writable_ = IsOurs(text);
        if (writable_)
            entries_ = ParseEntries(text);
        break;
    case LocalFileStatus::NotRegular:
    case LocalFileStatus::TooLarge:
    case LocalFileStatus::Unreadable:
        break;
    }
}

std::optional<CQueryIdCache::ST_ENTRY> CQueryIdCache::Find(const QString& operation) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.constFind(operation);
    return it == entries_.cend() ? std::nullopt : std::optional<ST_ENTRY>(it.value());
}

bool CQueryIdCache::Remember(const QString& operation, const QString& id, const QDate& found) {
    if (!IsOperationName(operation) || !IsQueryId(id) || !found.isValid())
        return false;
    std::lock_guard lock(mutex_);
    if (const auto it = entries_.constFind(operation);
        it != entries_.cend() && it->id == id && it->found >= found)
        return true;
    entries_.insert(operation, {id, found});
    remembered_.insert(operation, {id, found});
    forgotten_.remove(operation);
    return Write();
}

bool CQueryIdCache::Forget(const QString& operation, const QString& id) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.constFind(operation);
    if (it == entries_.cend() || it->id != id)
        return false;
    entries_.remove(operation);
    remembered_.remove(operation);
    forgotten_.insert(operation, id);
    return Write();
}

// Read, merge and replace under the file's lock: ids other runs wrote
// meanwhile stay, and this run's own changes win for the operations they touch.
bool CQueryIdCache::Write() {
    if (path_.isEmpty() || !writable_)
        return false;
    // Since the run began the file may have become another's: it then stays.
    const OwnFileUpdate update = UpdateOwnFileUnderLock(
        path_, kLargestFile, [this](const QByteArray& onDisk) -> std::optional<QByteArray> {
            if (!onDisk.isEmpty() && !IsOurs(onDisk))
                return std::nullopt;
            QHash<QString, ST_ENTRY> merged = ParseEntries(onDisk);
            for (auto it = remembered_.cbegin(); it != remembered_.cend(); ++it)
                merged.insert(it.key(), it.value());
            for (auto it = forgotten_.cbegin(); it != forgotten_.cend(); ++it)
                if (merged.value(it.key()).id == it.value())
                    merged.remove(it.key());
            entries_ = merged;
            QByteArray text = QByteArray(kFirstLine) + '\n';
            QStringList names = merged.keys();
            names.sort();
            for (const QString& name : names) {
                const ST_ENTRY& entry = merged[name];
                text += name.toLatin1() + '\t' + entry.id.toLatin1() + '\t' +
                        entry.found.toString(Qt::ISODate).toLatin1() + '\n';
            }
            return text;
        });
    if (update == OwnFileUpdate::NotOurs)
        writable_ = false;
    return update == OwnFileUpdate::Written;
}
