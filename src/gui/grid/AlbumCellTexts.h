// The texts the album grid shows for an album row.
#pragma once

#include <QString>

#include <cstdint>

inline constexpr int ALBUM_NAME_MAX = 80; // longer names are cut for the grid and the download

// "%04d": the serial number of a list row (the first data row is 1).
QString SerialText(int gridRow);
// "%4u" of the count, or "未知" when the source gave none (-1).
QString CountText(std::int32_t pictureCount);
// The remark column: privacy bits of the album flags, first match wins.
QString RemarkText(std::int32_t albumFlags);
// What fits the remark column of a longer reason: its first clause, cut with "…".
QString ShortRemark(const QString& reason);
// "%d.%s": the caption under a preview picture.
QString CaptionText(int albumIndex, const QString& albumName);

// The name cut to ALBUM_NAME_MAX characters; attempt > 0 gives the variants
// ending in " (attempt)" that still fit, for when the cut collides with
// another album's name. A surrogate pair is never split.
QString ShortAlbumName(const QString& name, int attempt = 0);

// Lower-cases A-Z only, as the C locale does; every other letter stays.
QString LowerAsciiLetters(const QString& text);
