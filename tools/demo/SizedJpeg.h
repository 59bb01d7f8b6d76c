// JPEG files of a chosen size, so that size limits can be demonstrated with
// pictures whose sizes are known in advance.
#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>

QByteArray EncodeJpeg(const QImage& image, int quality);

// Encodes the drawing (asked for at a few sides, largest first) at the best
// quality that fits into targetBytes and pads the file with comment segments
// to exactly targetBytes. When even the smallest encoding is larger, that one
// is returned as it is.
QByteArray MakeSizedJpeg(const std::function<QImage(int side)>& draw, qsizetype targetBytes);

// Inserts comment segments near the start of the file until it has
// paddedSize bytes. A growth of 1 to 3 bytes cannot hold a segment: the file
// is then returned as it is, as it is when it is not shorter than paddedSize.
QByteArray PadJpeg(const QByteArray& jpeg, qsizetype paddedSize);
