// The right-click menu of the album grid: download the chosen albums, open an
// album's folder, copy the albums' addresses, and the About entry that the
// rest of the window's right-click menu carries too.
#include "KestrelDlg.h"

#include "ComboBox2.h"
#include "ControlIds.h"
#include "MenuCommands.h"
#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>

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

void CKestrelDlg::ConnectGridMenu() {
    CMyGridCtrl& table = grid_->Grid();
    table.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&table, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu menu(this);
        FillGridMenu(menu, position);
        menu.exec(grid_->Grid().viewport()->mapToGlobal(position));
    });
}

void CKestrelDlg::FillGridMenu(QMenu& menu, const QPoint& position) {
    CMyGridCtrl& grid = grid_->Grid();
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
    const QList<int> chosen = grid_->ChosenAlbums();
    QAction* download = menu.addAction(tr("下载选中相册"));
    // The same rule as the button: only when a run may start.
    download->setEnabled(!chosen.isEmpty() && !IsJobRunning() &&
                         Control(IDC_GET_LIST)->isEnabled());
    QAction* openFolder = menu.addAction(tr("打开相册文件夹"));
    openFolder->setEnabled(!chosen.isEmpty());
    QAction* copyAddress = menu.addAction(tr("复制相册地址"));
    copyAddress->setEnabled(!chosen.isEmpty());
    menu.addSeparator();
    QAction* about = menu.addAction(tr("关于"));

    connect(download, &QAction::triggered, this, &CKestrelDlg::OnDownloadClicked);
    connect(openFolder, &QAction::triggered, this, [this, chosen] {
        const ST_PERLISTRECORD row = controller_.Albums().At(chosen.first());
        hooks_.openFolder(AlbumFolder(savePathCombo_->currentText(), row.albumName));
    });
    connect(copyAddress, &QAction::triggered, this, [this, chosen] {
        QStringList addresses;
        for (int albumIndex : chosen)
            addresses << controller_.Albums().At(albumIndex).albumAddress;
        QGuiApplication::clipboard()->setText(addresses.join(QLatin1Char('\n')));
    });
    connect(about, &QAction::triggered, this, [this] { OnCommand(ID_ABOUT_BOX); });
}
