/*
 * Paints the demo pictures and the cover in layers from back to front: sky and sun, then shapes or
 * rings, and for pictures the number on top. One random generator, started from the seed, is
 * handed by reference from layer to layer. Each draw moves it on, so adding, removing or
 * reordering a draw changes everything painted after it. Sizes are fractions of the side, so a
 * picture keeps its layout at each resolution.
 */
#include "PictureDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <random>

namespace {

// Bits a, b, c, d, e, f, g of a seven-segment digit, a = top, clockwise, g = middle.
constexpr std::array<unsigned, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Uses the brush and pen the caller has set. The digit must be 0 to 9, as it indexes the table
// directly. For 1 the bits are 0x06, so segments b and c, the right-hand side, are drawn.
void DrawSegmentDigit(QPainter& painter, int digit, const QRectF& cell) {
    const qreal w = cell.width();
    const qreal h = cell.height();
    const qreal t = w * 0.18; // stroke thickness
    const qreal x = cell.left();
    const qreal y = cell.top();
    // The bars meet without overlapping: f ends at h / 2 - t / 2, just where g begins. With a
    // translucent brush an overlap would show as a brighter patch.
    const std::array<QRectF, 7> segments = {
        QRectF(x + t, y, w - 2 * t, t),                           // a
        QRectF(x + w - t, y + t, t, h / 2 - 1.5 * t),             // b
        QRectF(x + w - t, y + h / 2 + t / 2, t, h / 2 - 1.5 * t), // c
        QRectF(x + t, y + h - t, w - 2 * t, t),                   // d
        QRectF(x, y + h / 2 + t / 2, t, h / 2 - 1.5 * t),         // e
        QRectF(x, y + t, t, h / 2 - 1.5 * t),                     // f
        QRectF(x + t, y + h / 2 - t / 2, w - 2 * t, t),           // g
    };
    const unsigned bits = kSegments[static_cast<std::size_t>(digit)];
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (bits & (1U << i)) {
            painter.drawRoundedRect(segments[i], t / 3, t / 3);
        }
    }
}

// The number must not be negative, because a minus sign has no digit value. With side 640 and
// number 12, digits are 102.4 wide with a gap of 30.72, so the row is 235.52 wide and the plate
// 296.96. Up to four digits fit with their plate; five take 99 % of the side before its margin.
void DrawNumber(QPainter& painter, int number, int side) {
    const QString digits = QString::number(number);
    const qreal digitWidth = side * 0.16;
    const qreal digitHeight = digitWidth * 1.8;
    const qreal gap = digitWidth * 0.3;
    const qreal totalWidth = digits.size() * digitWidth + (digits.size() - 1) * gap;
    const QRectF plate((side - totalWidth) / 2 - gap, (side - digitHeight) / 2 - gap,
                       totalWidth + 2 * gap, digitHeight + 2 * gap);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(plate, gap, gap);
    painter.setBrush(QColor(255, 255, 255, 235));
    qreal x = plate.left() + gap;
    for (const QChar digit : digits) {
        DrawSegmentDigit(painter, digit.digitValue(),
                         QRectF(x, plate.top() + gap, digitWidth, digitHeight));
        x += digitWidth + gap;
    }
}

void DrawBackground(QPainter& painter, std::mt19937& random, int side) {
    std::uniform_int_distribution<int> hue(0, 359);
    const int firstHue = hue(random);
    QLinearGradient sky(0, 0, side, side);
    sky.setColorAt(0, QColor::fromHsv(firstHue, 170, 250));
    // The second hue lies 120 to 239 degrees past the first, so the two ends differ clearly. The
    // remainder keeps it in the range QColor accepts: 300 + 120 + 30 becomes 90.
    sky.setColorAt(1, QColor::fromHsv((firstHue + 120 + hue(random) / 3) % 360, 220, 110));
    // This opaque fill must cover the whole image, since a new QImage holds uninitialised pixels.
    painter.fillRect(QRectF(0, 0, side, side), sky);

    std::uniform_real_distribution<qreal> place(0, side);
    // Halving the second coordinate keeps the sun's centre in the upper half.
    QRadialGradient sun(place(random), place(random) / 2, side / 3.0);
    sun.setColorAt(0, QColor(255, 245, 200, 220));
    sun.setColorAt(1, QColor(255, 245, 200, 0));
    painter.fillRect(QRectF(0, 0, side, side), sun);
}

void DrawShapes(QPainter& painter, std::mt19937& random, int side) {
    std::uniform_int_distribution<int> hue(0, 359);
    std::uniform_int_distribution<int> kind(0, 2);
    // Boxes may start a little outside the left and top edges and run over the right and bottom
    // ones, where the image clips them. At side 640 they start from -64 to 640 and measure 64 to
    // 288.
    std::uniform_real_distribution<qreal> place(-side * 0.1, side * 1.0);
    std::uniform_real_distribution<qreal> extent(side * 0.1, side * 0.45);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        painter.setBrush(QColor::fromHsv(hue(random), 200, 230, 140));
        const QRectF box(place(random), place(random), extent(random), extent(random));
        switch (kind(random)) {
        case 0:
            painter.drawEllipse(box);
            break;
        case 1:
            painter.drawRoundedRect(box, side * 0.02, side * 0.02);
            break;
        default: {
            QPainterPath triangle;
            triangle.moveTo(box.left(), box.bottom());
            triangle.lineTo(box.center().x(), box.top());
            triangle.lineTo(box.right(), box.bottom());
            triangle.closeSubpath();
            painter.drawPath(triangle);
            break;
        }
        }
    }
    // Hills along the bottom make the pictures look a little like landscapes.
    painter.setBrush(QColor::fromHsv(hue(random), 120, 90, 200));
    QPainterPath hills;
    hills.moveTo(0, side);
    hills.cubicTo(side * 0.3, side * 0.6, side * 0.6, side * 0.95, side, side * 0.7);
    hills.lineTo(side, side);
    hills.closeSubpath();
    painter.drawPath(hills);
}

} // namespace

QImage DrawDemoPicture(int number, quint32 seed, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    // Unsigned arithmetic wraps on overflow. The factor keeps neighbouring seeds apart: seed 1
    // with number 5 starts at 1000008, seed 2 at 2000011.
    std::mt19937 random(seed * 1000003U + static_cast<quint32>(number));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBackground(painter, random, side);
    DrawShapes(painter, random, side);
    DrawNumber(painter, number, side);
    return image;
}

QImage DrawDemoCover(quint32 seed, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    std::mt19937 random(seed ^ 0x5EED5EEDU);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBackground(painter, random, side);
    painter.setPen(Qt::NoPen);
    // Largest ring first, so that the smaller ones lie on top. The outermost radius is 0.45 of the
    // side and stays inside the image.
    for (int ring = 5; ring >= 1; --ring) {
        painter.setBrush(QColor::fromHsv((ring * 67) % 360, 180, 240, 170));
        const qreal radius = side * 0.09 * ring;
        painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    }
    return image;
}
