#include "DialogUnits.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ST_DIALOGBASEUNITS DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    ST_DIALOGBASEUNITS units;
    units.charWidth = (letters / 26 + 1) / 2; // rounded average of 52 letters
    // The texts are Chinese: a line of them is as high as the font that draws
    // the Han characters, which may be a fallback font taller than this one.
    QTextLayout sample(QStringLiteral("Ag汉字"), font);
    sample.beginLayout();
    const QTextLine line = sample.createLine();
    sample.endLayout();
    units.charHeight = std::max(metrics.height(), static_cast<int>(std::ceil(line.height())));
    return units;
}

// MulDiv rounding, as the dialog manager converts.
static int ScaleRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

int DialogUnitsToPixelsX(const QFont& font, int x) {
    return ScaleRounded(x, DialogBaseUnits(font).charWidth, 4);
}

int DialogUnitsToPixelsY(const QFont& font, int y) {
    return ScaleRounded(y, DialogBaseUnits(font).charHeight, 8);
}

QRect DialogRect(const QFont& font, int x, int y, int w, int h) {
    const ST_DIALOGBASEUNITS units = DialogBaseUnits(font);
    return QRect(ScaleRounded(x, units.charWidth, 4), ScaleRounded(y, units.charHeight, 8),
                 ScaleRounded(w, units.charWidth, 4), ScaleRounded(h, units.charHeight, 8));
}

QSize DialogSize(const QFont& font, int w, int h) {
    const ST_DIALOGBASEUNITS units = DialogBaseUnits(font);
    return QSize(ScaleRounded(w, units.charWidth, 4), ScaleRounded(h, units.charHeight, 8));
}
