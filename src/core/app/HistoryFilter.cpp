/*
 * Matches typed text against the whole stored item, so text found only behind the cut marker still
 * brings up the shortened item.
 */
#include "app/HistoryFilter.h"

QStringList FilterHistoryItems(const QStringList& stored, const QString& typed) {
    QStringList shown;
    if (typed.isEmpty())
        return shown;
    for (const QString& item : stored) {
        if (!item.contains(typed, Qt::CaseInsensitive))
            continue;
        const qsizetype cut = item.indexOf(DISPLAY_CUT_MARKER, 0, Qt::CaseInsensitive);
        shown.append(cut < 0 ? item : item.left(cut));
    }
    return shown;
}
