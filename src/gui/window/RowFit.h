// A row of controls whose texts may be wider than the template made room
// for (the English texts are longer than the Chinese ones the template was
// drawn for). A row whose texts fit is left exactly as it is; otherwise it is
// laid out anew from its right end, each control as wide as its text needs
// and the template's gaps kept between them.
#pragma once

#include <QList>
#include <QRect>

struct ST_ROWCONTROL {
    QRect place;         // where it is now
    QRect templatePlace; // where the template puts it: the gaps come from here
    int neededWidth = 0; // what its text needs
};

// Every text has its room and no two controls cover each other.
bool RowFits(const QList<ST_ROWCONTROL>& row);

// The places of a row, left to right, laid out from the right end. The
// rightmost control keeps its right edge; with firstGivesWay the first one
// (a combo box) keeps its left edge and gives up the width the others need.
QList<QRect> FitRowFromRight(const QList<ST_ROWCONTROL>& row, bool firstGivesWay);
