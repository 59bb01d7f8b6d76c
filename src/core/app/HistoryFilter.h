// Type-ahead matching of the history combos.
#pragma once

#include <QString>
#include <QStringList>

// Items holding this marker are shown only up to it in the filtered list.
inline constexpr QStringView DISPLAY_CUT_MARKER = u"zub?!oxff";

// The stored items that contain the typed text in any letter case, in stored
// order, each in its own letter case and cut before the display-cut marker.
// An empty typed text matches nothing (the list closes).
QStringList FilterHistoryItems(const QStringList& stored, const QString& typed);
