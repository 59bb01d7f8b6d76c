/*
 * Checks whether a row of controls has room for its texts and works out new rectangles for one
 * that has not. Both functions only read the row; the new places come back as a list with the same
 * indexes, for the caller to apply.
 */
#include "RowFit.h"

#include <algorithm>

bool RowFits(const QList<ST_ROWCONTROL>& row) {
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (row.at(i).neededWidth > row.at(i).place.width())
            return false;
        // QRect::right() is the last column inside the rectangle, so equal values already share a
        // column of pixels.
        if (i > 0 && row.at(i - 1).place.right() >= row.at(i).place.left())
            return false;
    }
    return true;
}

QList<QRect> FitRowFromRight(const QList<ST_ROWCONTROL>& row, bool firstGivesWay) {
    QList<QRect> places(row.size());
    if (row.isEmpty())
        return places;
    int limit = row.last().place.right(); // the rightmost pixel the next control may use
    for (qsizetype i = row.size() - 1; i >= 0; --i) {
        const ST_ROWCONTROL& control = row.at(i);
        // Taking the smaller value means a right edge can move left but never right of where it
        // stands.
        const int right = std::min(control.place.right(), limit);
        QRect place = control.place;
        if (i == 0 && firstGivesWay) {
            place.setRight(right);
        } else {
            const int width = std::max(control.place.width(), control.neededWidth);
            // The + 1 is there because right is inclusive: right 99 and width 40 give left 60 and
            // columns 60 to 99.
            place = QRect(QPoint(right - width + 1, place.top()), QSize(width, place.height()));
        }
        places[i] = place;
        if (i > 0) {
            const int gap = control.templatePlace.left() - row.at(i - 1).templatePlace.right() - 1;
            // With left 60 and a template gap of 6 the next control may reach column 53, leaving
            // 54 to 59 free. Controls that overlap in the template count as gap 0.
            limit = place.left() - 1 - std::max(gap, 0);
        }
    }
    return places;
}
