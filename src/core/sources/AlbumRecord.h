// One row of the album list.
#pragma once

#include "sources/AlbumKind.h"

#include <QString>

#include <cstdint>

struct ST_PERLISTRECORD {
    QString albumName;    // safe as a file name, unique in the album list
    QString albumAddress; // the account page for Instagram
    QString coverAddress; // preview picture; empty for Instagram
    QString spare1;
    QString spare2;
    std::int32_t pictureCount = -1; // -1 = unknown
    std::int32_t albumFlags = 0;
    std::uint32_t ratingCount = 0;
    std::uint32_t secondRankingCount = 0;
    std::int32_t listPosition = 0; // position when added; ?3 and ?9 of the naming rules
    std::int32_t thumbnailIndex = -1;
    AlbumKind kind = AlbumKind::Account; // decided when the address was read
    QString albumKey; // what the listing asks for: the account name, the post's code, the
                      // highlight's id
};
