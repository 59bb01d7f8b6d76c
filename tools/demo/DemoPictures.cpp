/*
 * Makes the demo's JPEGs on first request and answers later requests from memory. Picture() looks
 * in a map keyed by number and variant, and draws and encodes on a miss, aiming at TargetBytes()
 * for the standard variant. The returned references stay good while the object lives, because
 * std::map does not move its entries and none are removed here.
 */
#include "DemoPictures.h"

#include "PictureDrawing.h"
#include "SizedJpeg.h"

#include <algorithm>

namespace {

constexpr qsizetype kMinPictureBytes = 2 * 1024;
constexpr int kVariantQuality = 85;
constexpr int kCoverSide = 320;

int VariantSide(PictureVariant variant) {
    return variant == PictureVariant::Thumbnail ? 150 : 320;
}

} // namespace

CDemoPictures::CDemoPictures(quint32 seed, int pictureKb, int pictureKbMax)
    : m_seed(seed), m_pictureKb(pictureKb), m_pictureKbMax(pictureKbMax) {}

qsizetype CDemoPictures::TargetBytes(int number) const {
    if (m_pictureKbMax > 0) {
        // A multiplicative hash of the number: sizes do not grow along the
        // listing, and the same seed gives the same sizes.
        const quint64 mixed = (quint64(number) + m_seed) * 0x9E3779B97F4A7C15ULL;
        const qsizetype low = qsizetype(m_pictureKb) * 1024;
        const qsizetype span = qsizetype(m_pictureKbMax - m_pictureKb) * 1024;
        // The hash's upper half picks an offset from 0 to span inclusive: 40 to 100 KB gives 40960
        // to 102400 bytes. The + 1 also avoids a division by zero when both sizes are equal.
        return std::max(low + qsizetype((mixed >> 32) % quint64(span + 1)), kMinPictureBytes);
    }
    const int step = (number - 1) % 5; // 0..4 → 50 %, 75 %, 100 %, 125 %, 150 %
    // Multiplies before dividing to keep the quarters: at 40 KB, number 1 gives 40960 * 2 / 4 =
    // 20480 bytes and number 5 gives 61440. Number 6 starts over.
    const qsizetype bytes = qsizetype(m_pictureKb) * 1024 * (2 + step) / 4;
    return std::max(bytes, kMinPictureBytes);
}

const QByteArray& CDemoPictures::Picture(const ST_DEMOITEM& item, PictureVariant variant) {
    const auto key = std::make_pair(item.number, variant);
    auto found = m_pictures.find(key);
    if (found != m_pictures.end()) {
        return found->second;
    }
    const int number = item.number;
    const quint32 seed = m_seed;
    QByteArray jpeg =
        variant == PictureVariant::Standard
            ? MakeSizedJpeg(
                  [number, seed](int side) { return DrawDemoPicture(number, seed, side); },
                  TargetBytes(number))
            : EncodeJpeg(DrawDemoPicture(number, seed, VariantSide(variant)), kVariantQuality);
    return m_pictures.emplace(key, std::move(jpeg)).first->second;
}

const QByteArray& CDemoPictures::Cover() {
    if (m_cover.isEmpty()) {
        m_cover = EncodeJpeg(DrawDemoCover(m_seed, kCoverSide), kVariantQuality);
    }
    return m_cover;
}
