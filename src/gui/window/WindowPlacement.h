// Where the main window was and how large, kept in the extended INI file
// (section "界面") from one run to the next.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

struct ST_WINDOWPLACEMENT {
    // When not maximized: the top-left corner of the window's frame and the
    // size of its own area (frame excluded). The frame's corner is what the
    // window is placed by, so a stored place comes back exactly as it was.
    QRect normal;
    bool maximized = false;
};

// The stored placement; none when nothing usable is stored.
std::optional<ST_WINDOWPLACEMENT> ReadWindowPlacement(const QString& startupFolder);
bool WriteWindowPlacement(const QString& startupFolder, const ST_WINDOWPLACEMENT& placement);

// The placement of a window as it stands.
ST_WINDOWPLACEMENT PlacementOf(const QWidget& window);
// Puts a window not shown yet where the placement says: its size, and its
// position only while its top edge still lies on a screen (a screen that was
// unplugged since leaves the window to be centred).
void ApplyPlacement(QWidget& window, const ST_WINDOWPLACEMENT& placement);
