// CGridMenu: the right-click menu of the album grid: download the chosen
// albums, open an album's folder, copy the albums' addresses, and the About
// entry that the rest of the window's right-click menu carries too.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CAlbumGrid;
class CAlbumList;
class QMenu;
class QPoint;

// What the menu's entries ask of the window.
struct ST_GRIDMENUACTIONS {
    // Whether a run may start now (as for the download button).
    std::function<bool()> mayStartRun;
    // The save folder as the box shows it.
    std::function<QString()> saveFolder;
    std::function<void()> downloadChosen;
    std::function<void(const QString& folder)> openFolder;
    std::function<void()> showAbout;
};

class CGridMenu : public QObject {
    Q_OBJECT
public:
    // Opens on a right click into the grid's table.
    CGridMenu(CAlbumGrid& grid, const CAlbumList& albums, ST_GRIDMENUACTIONS actions);

    // The menu for a click at position (viewport coordinates).
    void Fill(QMenu& menu, const QPoint& position);

private:
    CAlbumGrid& grid_;
    const CAlbumList& albums_;
    ST_GRIDMENUACTIONS actions_;
};
