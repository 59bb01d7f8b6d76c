/*
 * Keeps an album's entries in listing order beside a hash of their case-folded names, so a name is
 * looked up without walking the list. Append and SetFileName change both structures under one
 * mutex, which is what keeps the counts and first indexes true to the entries. Lookups return
 * copies or plain values, so callers hold nothing that a later Append could move. The mutex is not
 * recursive: a method that holds it must work on the fields directly and not call another locking
 * method.
 */
#include "download/PictureList.h"

#include "util/FileHelpers.h"

#include <algorithm>

// Resets only what is tied to the entries. The folder, archive, earlier albums' names and listener
// stay set until their own setters change them.
void CPictureList::Clear() {
    const std::scoped_lock lock(mutex_);
    entries_.clear();
    foldedNames_.clear();
    lastVariantCounters_.clear();
}

void CPictureList::SetFolder(const QString& folder) {
    const std::scoped_lock lock(mutex_);
    folder_ = folder;
}

QString CPictureList::Folder() const {
    const std::scoped_lock lock(mutex_);
    return folder_;
}

int CPictureList::Count() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(entries_.size());
}

// Returns a copy, because the listing may append while a worker still uses the entry. An index out
// of range gives an empty entry, so Address, FileName and ExtraHeaders give an empty string there.
CPictureList::Entry CPictureList::At(int index) const {
    const std::scoped_lock lock(mutex_);
    if (index < 0 || index >= entries_.size())
        return {};
    return entries_.at(index);
}

QString CPictureList::Address(int index) const {
    return At(index).address;
}
QString CPictureList::FileName(int index) const {
    return At(index).fileName;
}

QStringList CPictureList::FileNames() const {
    const std::scoped_lock lock(mutex_);
    QStringList names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_)
        names.append(entry.fileName);
    return names;
}
QString CPictureList::ExtraHeaders(int index) const {
    return At(index).extraHeaders;
}

void CPictureList::Append(const QString& address, const QString& fileName,
                          const QString& extraHeaders, const QString& numberingBase) {
    Append(Entry{address, fileName, extraHeaders, numberingBase, {}, false});
}

int CPictureList::AlreadyHadCount() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(std::count_if(entries_.cbegin(), entries_.cend(),
                                          [](const Entry& entry) { return entry.alreadyHad; }));
}

void CPictureList::SetArchive(std::shared_ptr<CDownloadArchive> archive) {
    const std::scoped_lock lock(mutex_);
    archive_ = std::move(archive);
}

// The shared pointer handed out keeps the archive alive for the caller even if SetArchive replaces
// it meanwhile.
std::shared_ptr<CDownloadArchive> CPictureList::Archive() const {
    const std::scoped_lock lock(mutex_);
    return archive_;
}

void CPictureList::Append(const Entry& entry) {
    const std::scoped_lock lock(mutex_);
    // Taken before the append, so it is the new entry's index, and index + 1 is the new count for
    // the listener. For a name already present only the count grows, since the earlier entry stays
    // the first.
    const int index = static_cast<int>(entries_.size());
    entries_.append(entry);
    const QString key = FoldAsciiLetters(entry.fileName);
    auto found = foldedNames_.find(key);
    if (found == foldedNames_.end())
        foldedNames_.insert(key, ST_FOLDEDNAME{index, 1});
    else
        ++found->count;
    // Under the lock, so that removing the listener waits for a call in
    // progress; the listener never calls back into the list.
    if (appendListener_)
        appendListener_(index + 1);
}

void CPictureList::SetAppendListener(std::function<void(int count)> listener) {
    const std::scoped_lock lock(mutex_);
    appendListener_ = std::move(listener);
}

// Moves one entry from its old folded name to the new one. With "a.jpg" at 0 and 2, renaming entry
// 0 to "b.jpg" lowers the count of "a.jpg" from 2 to 1 and moves its first index to 2.
void CPictureList::SetFileName(int index, const QString& fileName) {
    const std::scoped_lock lock(mutex_);
    if (index < 0 || index >= entries_.size())
        return;
    const QString oldKey = FoldAsciiLetters(entries_.at(index).fileName);
    const QString newKey = FoldAsciiLetters(fileName);
    entries_[index].fileName = fileName;
    // A change of letter case alone, such as "A.JPG" to "a.jpg", leaves the hash and the numbering
    // memo valid.
    if (oldKey == newKey)
        return;

    // The old name may have left the list, so earlier numbering no longer
    // proves which variants are taken.
    lastVariantCounters_.clear();

    // The old key is present because every entry's name was counted when it came in. This iterator
    // is finished with before the insert below, which could invalidate it.
    auto old = foldedNames_.find(oldKey);
    if (--old->count == 0) {
        foldedNames_.erase(old);
    } else if (old->firstIndex == index) {
        // Another entry carries the same name further on; it becomes the first.
        for (int next = index + 1; next < entries_.size(); ++next) {
            if (FoldAsciiLetters(entries_.at(next).fileName) == oldKey) {
                old->firstIndex = next;
                break;
            }
        }
    }

    auto target = foldedNames_.find(newKey);
    if (target == foldedNames_.end()) {
        foldedNames_.insert(newKey, ST_FOLDEDNAME{index, 1});
    } else {
        ++target->count;
        // The renamed entry may stand before the one that was first under this name.
        target->firstIndex = std::min(target->firstIndex, index);
    }
}

int CPictureList::FindFileName(const QString& name) const {
    const std::scoped_lock lock(mutex_);
    const auto found = foldedNames_.constFind(FoldAsciiLetters(name));
    return found == foldedNames_.cend() ? -1 : found->firstIndex;
}

uint CPictureList::LastVariantCounter(const QString& key) const {
    const std::scoped_lock lock(mutex_);
    return lastVariantCounters_.value(key, 0);
}

void CPictureList::SetLastVariantCounter(const QString& key, uint counter) {
    const std::scoped_lock lock(mutex_);
    lastVariantCounters_.insert(key, counter);
}

// The hash is asked directly because FindFileName would lock the mutex again. The lookups in
// memory come before the disk is touched, and the folder must end with a separator since the name
// is simply joined to it.
bool CPictureList::IsNameTaken(const QString& name) const {
    const std::scoped_lock lock(mutex_);
    return foldedNames_.contains(FoldAsciiLetters(name)) ||
           (earlierAlbums_ && earlierAlbums_->IsTaken(folder_, name)) ||
           PathIsTaken(folder_ + name);
}

void CPictureList::SetEarlierAlbums(std::shared_ptr<const CRunFileNames> earlier) {
    const std::scoped_lock lock(mutex_);
    earlierAlbums_ = std::move(earlier);
}
