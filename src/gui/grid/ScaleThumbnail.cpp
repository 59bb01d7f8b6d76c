/*
 * Stretches a picture to a given size and leaves dst untouched unless a usable result was made.
 */
#include "grid/ScaleThumbnail.h"

#include <utility>

bool ScaleThumbnail(QImage& dst, const QImage& src, int w, int h) {
    if (src.isNull() || w <= 0 || h <= 0)
        return false;
    QImage scaled = src.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    dst = std::move(scaled);
    return true;
}
