#include "SizedJpeg.h"

#include <QBuffer>

#include <array>

namespace {

constexpr qsizetype kSegmentHeader = 4;      // marker FF FE and the 16-bit length
constexpr qsizetype kMaxSegment = 4 + 65533; // the length field counts itself
constexpr qsizetype kStartOfImage = 2;

// Where the padding goes: after the JFIF header when there is one, since
// readers expect that header right behind the start-of-image marker.
qsizetype PaddingPosition(const QByteArray& jpeg) {
    const auto byte = [&jpeg](qsizetype i) { return static_cast<unsigned char>(jpeg[i]); };
    if (jpeg.size() >= kStartOfImage + kSegmentHeader && byte(2) == 0xFF && byte(3) == 0xE0) {
        const qsizetype end = kStartOfImage + 2 + (qsizetype(byte(4)) << 8 | byte(5));
        if (end <= jpeg.size()) {
            return end;
        }
    }
    return kStartOfImage;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

QByteArray PadJpeg(const QByteArray& jpeg, qsizetype paddedSize) {
    qsizetype missing = paddedSize - jpeg.size();
    if (missing < kSegmentHeader || jpeg.size() < kStartOfImage) {
        return jpeg;
    }
    static const QByteArray kFiller = QByteArrayLiteral("Kestrel demo picture padding. ");

    QByteArray padding;
    padding.reserve(missing);
    while (missing > 0) {
        qsizetype segment = std::min(missing, kMaxSegment);
        // Never leave a rest too small for a segment of its own.
        if (missing - segment > 0 && missing - segment < kSegmentHeader) {
            segment -= kSegmentHeader;
        }
        const qsizetype length = segment - 2;
        padding += char(0xFF);
        padding += char(0xFE);
        padding += char((length >> 8) & 0xFF);
        padding += char(length & 0xFF);
        for (qsizetype i = 0; i < segment - kSegmentHeader; ++i) {
            padding += kFiller[i % kFiller.size()];
        }
        missing -= segment;
    }
    const qsizetype position = PaddingPosition(jpeg);
    return jpeg.left(position) + padding + jpeg.mid(position);
}

QByteArray MakeSizedJpeg(const std::function<QImage(int side)>& draw, qsizetype targetBytes) {
    static constexpr std::array<int, 5> kSides = {640, 480, 320, 160, 80};
    static constexpr std::array<int, 6> kQualities = {92, 80, 60, 40, 20, 5};
    QByteArray smallest;
    const auto fits = [targetBytes](const QByteArray& jpeg) {
        return jpeg.size() == targetBytes || jpeg.size() + kSegmentHeader <= targetBytes;
    };
    for (const int side : kSides) {
        const QImage image = draw(side);
        // A lower quality never gives a larger file: when the lowest does not
        // fit, no quality of this side does, and small pictures are found
        // without trying every quality of every larger side.
        QByteArray lowest = EncodeJpeg(image, kQualities.back());
        if (!fits(lowest)) {
            if (smallest.isEmpty() || lowest.size() < smallest.size()) {
                smallest = std::move(lowest);
            }
            continue;
        }
        for (const int quality : kQualities) {
            QByteArray jpeg = quality == kQualities.back() ? lowest : EncodeJpeg(image, quality);
            if (fits(jpeg)) {
                return PadJpeg(jpeg, targetBytes);
            }
            if (smallest.isEmpty() || jpeg.size() < smallest.size()) {
                smallest = std::move(jpeg);
            }
        }
    }
    return smallest;
}
