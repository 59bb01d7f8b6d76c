// Dialog-unit geometry: the window layouts are given in the units of the
// dialog font, so they scale with the font the way the original templates did.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// The base units of a font: the rounded average width of the 52 Latin letters
// and the line height, as the dialog manager derives them (the line height of
// a line with Chinese text, which a fallback font may make taller).
struct ST_DIALOGBASEUNITS {
    int charWidth = 0;
    int charHeight = 0;
};

ST_DIALOGBASEUNITS DialogBaseUnits(const QFont& font);

// Horizontal and vertical dialog units to pixels (x * charWidth / 4, y * charHeight / 8).
int DialogUnitsToPixelsX(const QFont& font, int x);
int DialogUnitsToPixelsY(const QFont& font, int y);

QRect DialogRect(const QFont& font, int x, int y, int w, int h);
QSize DialogSize(const QFont& font, int w, int h);
