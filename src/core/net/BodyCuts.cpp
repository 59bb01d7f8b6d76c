/*
 * Trims text in place, begin marker first, so within one call an end marker counts only after the
 * last begin marker.
 */
#include "net/BodyCuts.h"

#include <algorithm>

bool ApplyBodyCuts(QByteArray& body, qsizetype added, const QByteArray& beginCut,
                   const QByteArray& endCut) {
    const qsizetype oldSize = body.size() - added;
    qsizetype dropped = 0;
    if (!beginCut.isEmpty()) {
        // A marker may straddle the old end: 10 old bytes and a 4-byte marker start the scan at 7.
        qsizetype from = std::max<qsizetype>(0, oldSize - beginCut.size() + 1);
        for (qsizetype at = body.indexOf(beginCut, from); at >= 0;
             at = body.indexOf(beginCut, from)) {
            from = at + beginCut.size();
            dropped = from;
        }
        body.remove(0, dropped);
    }
    if (endCut.isEmpty())
        return false;
    const qsizetype from = std::max<qsizetype>(0, oldSize - dropped - endCut.size() + 1);
    const qsizetype at = body.indexOf(endCut, from);
    if (at < 0)
        return false;
    body.truncate(at);
    return true;
}
