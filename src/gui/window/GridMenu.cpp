#include "GridMenu.h"

#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"

#include "sources/AlbumList.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

namespace {

// The album folder as a run with the default folder rule makes it; the save
// folder when there is none (yet).
QString AlbumFolder(const QString& savePath, const QString& albumName) {
    QString folder = savePath.trimmed();
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    const QString album = folder + albumName;
    return QFileInfo(album).isDir() ? album + QDir::separator() : folder;
}

} // namespace

CGridMenu::CGridMenu(CAlbumGrid& grid, const CAlbumList& albums, ST_GRIDMENUACTIONS actions)
    : grid_(grid), albums_(albums), actions_(std::move(actions)) {
    CMyGridCtrl& table = grid_.Grid();
    table.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&table, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu(&grid_);
        Fill(menu, position);
        menu.exec(grid_.Grid().viewport()->mapToGlobal(position));
    });
}

void CGridMenu::Fill(QMenu& menu, const QPoint& position) {
    CMyGridCtrl& grid = grid_.Grid();
    // A right click on an album that is not chosen chooses it alone, as
    // file managers do; on a chosen one the choice stays.
    const QModelIndex clicked = grid.indexAt(position);
    if (clicked.isValid() && !grid.selectionModel()->isSelected(clicked)) {
        grid.ClearSelectionAndFocus();
        grid.selectionModel()->select(clicked, grid.IsListMode()
                                                   ? QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows
                                                   : QItemSelectionModel::ClearAndSelect);
    }
    const QList<int> chosen = grid_.ChosenAlbums();
    QAction* download = menu.addAction(tr("下载选中相册"));
    // The same rule as the button: only when a run may start.
    download->setEnabled(!chosen.isEmpty() && actions_.mayStartRun());
    QAction* openFolder = menu.addAction(tr("打开相册文件夹"));
    openFolder->setEnabled(!chosen.isEmpty());
    QAction* copyAddress = menu.addAction(tr("复制相册地址"));
    copyAddress->setEnabled(!chosen.isEmpty());
    menu.addSeparator();
    QAction* about = menu.addAction(tr("关于"));

    connect(download, &QAction::triggered, this, [this] { actions_.downloadChosen(); });
    connect(openFolder, &QAction::triggered, this, [this, chosen] {
        const ST_PERLISTRECORD row = albums_.At(chosen.first());
        actions_.openFolder(AlbumFolder(actions_.saveFolder(), row.albumName));
    });
    connect(copyAddress, &QAction::triggered, this, [this, chosen] {
        QStringList addresses;
        for (int albumIndex : chosen)
            addresses << albums_.At(albumIndex).albumAddress;
        QGuiApplication::clipboard()->setText(addresses.join(QLatin1Char('\n')));
    });
    connect(about, &QAction::triggered, this, [this] { actions_.showAbout(); });
}
