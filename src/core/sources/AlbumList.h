// The album list: rows in adding order, whose position is the album index used
// by the grid, the download run and the media reader, plus the number of albums
// chosen for the current run. The list job and the download run reach it from
// different threads, so every operation locks and rows are handed out as copies.
#pragma once

#include "sources/AlbumRecord.h"

#include <QList>
#include <QString>

#include <mutex>
#include <optional>

class CAlbumList {
public:
    // Appends a copy of the record under a safe, unique name; returns the new
    // number of albums.
    int AddAlbum(const ST_PERLISTRECORD& record);
    void ClearAlbums();
    // 0 when an album has exactly this name, -1 otherwise.
    int FindAlbumName(const QString& name) const;

    int Count() const;
    std::optional<ST_PERLISTRECORD> Row(int albumIndex) const;
    // The row, or an empty record (no name, count unknown) outside the list.
    ST_PERLISTRECORD At(int albumIndex) const;
    QList<ST_PERLISTRECORD> Rows() const;

    int ChosenCount() const;
    void SetChosenCount(int count);

    // Renames a row (the grid shortens long names); false when the index names
    // no album or another album already has the name, which keeps names unique.
    bool SetAlbumName(int albumIndex, const QString& name);
    // The preview picture of a row; false when the index names no album.
    bool SetThumbnailIndex(int albumIndex, int thumbnailIndex);
    // Reorders the rows (the hidden sort links of the grid); both compare as
    // unsigned numbers.
    void SortByRatingCount(bool ascending);
    void SortByListPosition();

private:
    int FindAlbumNameLocked(const QString& name) const;

    mutable std::mutex mutex_;
    QList<ST_PERLISTRECORD> rows_;
    int chosenCount_ = 0;
};
