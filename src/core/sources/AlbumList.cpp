/*
 * Keeps the album rows and the chosen count behind one mutex. Each operation takes the lock once,
 * directly or through another method, and hands out copies, so callers never hold a reference into
 * the list. An album index is a plain position: sorting or clearing changes which row it names.
 * AddAlbum and SetAlbumName together keep names unique, and the position stored on adding lets a
 * later sort restore the original order.
 */
#include "sources/AlbumList.h"

#include "util/FileHelpers.h"

#include <algorithm>

int CAlbumList::AddAlbum(const ST_PERLISTRECORD& record) {
    ST_PERLISTRECORD row = record;
    // An album name becomes a folder name, so it must be safe; an empty one
    // takes the time-stamp fallback.
    MakeSafeFileName(row.albumName, NO_FALLBACK, true);

    const std::scoped_lock lock(mutex_);
    // The size before appending is the new row's zero-based position; sorting moves rows but
    // leaves this number alone.
    row.listPosition = static_cast<std::int32_t>(rows_.size());
    row.thumbnailIndex = -1;
    // With "Trip" and "Trip (1)" in the list, a further "Trip" becomes "Trip (2)". Search and
    // append share one lock, so two threads cannot settle on the same name.
    QString candidate = row.albumName;
    for (uint counter = 1; FindAlbumNameLocked(candidate) == 0; ++counter)
        candidate = row.albumName + u" (" + QString::number(counter) + u')';
    row.albumName = candidate;
    rows_.append(std::move(row));
    return static_cast<int>(rows_.size());
}

void CAlbumList::ClearAlbums() {
    const std::scoped_lock lock(mutex_);
    rows_.clear();
}

int CAlbumList::FindAlbumName(const QString& name) const {
    const std::scoped_lock lock(mutex_);
    return FindAlbumNameLocked(name);
}

int CAlbumList::FindAlbumNameLocked(const QString& name) const {
    // The caller must hold mutex_. The comparison is exact, so names differing in letter case
    // count as different.
    const bool found = std::any_of(rows_.cbegin(), rows_.cend(), [&](const ST_PERLISTRECORD& row) {
        return row.albumName == name;
    });
    return found ? 0 : -1;
}

int CAlbumList::Count() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(rows_.size());
}

std::optional<ST_PERLISTRECORD> CAlbumList::Row(int albumIndex) const {
    const std::scoped_lock lock(mutex_);
    // Check and copy happen under one lock, so the list cannot shrink between them.
    if (albumIndex < 0 || albumIndex >= rows_.size())
        return std::nullopt;
    return rows_.at(albumIndex);
}

ST_PERLISTRECORD CAlbumList::At(int albumIndex) const {
    // Row does the locking; taking the mutex here as well would deadlock.
    return Row(albumIndex).value_or(ST_PERLISTRECORD{});
}

QList<ST_PERLISTRECORD> CAlbumList::Rows() const {
    const std::scoped_lock lock(mutex_);
    return rows_;
}

int CAlbumList::ChosenCount() const {
    const std::scoped_lock lock(mutex_);
    return chosenCount_;
}

void CAlbumList::SetChosenCount(int count) {
    const std::scoped_lock lock(mutex_);
    chosenCount_ = count;
}

bool CAlbumList::SetAlbumName(int albumIndex, const QString& name) {
    const std::scoped_lock lock(mutex_);
    if (albumIndex < 0 || albumIndex >= rows_.size())
        return false;
    // Must come before the uniqueness test, which would find the row's own name and refuse it.
    if (rows_.at(albumIndex).albumName == name)
        return true;
    if (FindAlbumNameLocked(name) == 0)
        return false;
    rows_[albumIndex].albumName = name;
    return true;
}

bool CAlbumList::SetThumbnailIndex(int albumIndex, int thumbnailIndex) {
    const std::scoped_lock lock(mutex_);
    if (albumIndex < 0 || albumIndex >= rows_.size())
        return false;
    rows_[albumIndex].thumbnailIndex = thumbnailIndex;
    return true;
}

void CAlbumList::SortByRatingCount(bool ascending) {
    const std::scoped_lock lock(mutex_);
    // Descending order swaps the operands instead of negating the result, since std::sort needs
    // equal elements to compare false both ways. Rows with equal counts may end in either order.
    std::sort(rows_.begin(), rows_.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.ratingCount < b.ratingCount : b.ratingCount < a.ratingCount;
    });
}

void CAlbumList::SortByListPosition() {
    const std::scoped_lock lock(mutex_);
    std::sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
        return static_cast<std::uint32_t>(a.listPosition) <
               static_cast<std::uint32_t>(b.listPosition);
    });
}
