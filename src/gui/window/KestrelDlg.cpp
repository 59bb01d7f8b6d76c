#include "KestrelDlg.h"

#include "ComboBox2.h"
#include "ControlIds.h"
#include "LinkControl.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"

#include "settings/StartupFolders.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

CKestrelDlg::CKestrelDlg(ST_STARTUPOPTIONS options, QWidget* parent)
    : QDialog(parent), options_(std::move(options)),
      startupFolder_(StartupFolderFrom(options_.currentFolder)), hooks_(DefaultWindowHooks()),
      controller_(*this),
      // The hooks are read when a box opens: tests put theirs in place later.
      messages_([this](const QString& text) { hooks_.showMessage(this, text); },
                [this](const QString& text) { return hooks_.askYesNo(this, text); }),
      controls_(*this, controller_.Albums(), startupFolder_), sources_(controls_, controller_),
      saveFolders_(*this, *controls_.SavePathCombo(), controller_, hooks_),
      commands_(*this, controls_, controller_, messages_, sources_, hooks_, startupFolder_),
      gridMenu_(*controls_.Grid(), controller_.Albums(), GridMenuActions()),
      startup_(*this, controls_, controller_, messages_, sources_, hooks_, options_,
               startupFolder_) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    messages_.SetWarningBox([this](const QString& text) {
        if (hooks_.showWarning)
            hooks_.showWarning(this, text);
        else
            hooks_.showMessage(this, text);
    });
    ConnectControls();
}

CKestrelDlg::~CKestrelDlg() {
    CloseDown();
}

void CKestrelDlg::SetHooks(ST_WINDOWHOOKS hooks) {
    hooks_ = std::move(hooks);
}

bool CKestrelDlg::OnInitDialog() {
    return !closedDown_ && startup_.Run();
}

bool CKestrelDlg::IsJobRunning() const {
    return controller_.ListJobState() != LIST_IDLE ||
           controller_.DownloadJobState() != DOWNLOAD_IDLE;
}

int CKestrelDlg::OnLoginRequest(const QString& address) {
    return hooks_.runLoginWindow(address);
}

// ---- construction ------------------------------------------------------------

ST_GRIDMENUACTIONS CKestrelDlg::GridMenuActions() {
    ST_GRIDMENUACTIONS actions;
    actions.mayStartRun = [this] { return !IsJobRunning() && Control(IDC_GET_LIST)->isEnabled(); };
    actions.saveFolder = [this] { return SavePathCombo()->currentText(); };
    actions.downloadChosen = [this] { OnDownloadClicked(); };
    actions.openFolder = [this](const QString& folder) { hooks_.openFolder(folder); };
    actions.showAbout = [this] { OnCommand(ID_ABOUT_BOX); };
    return actions;
}

void CKestrelDlg::ConnectControls() {
    CAlbumGrid* grid = Grid();
    connect(ControlAs<QPushButton>(IDC_GET_LIST), &QPushButton::clicked, this,
            &CKestrelDlg::OnGetListClicked);
    connect(ControlAs<QPushButton>(IDC_DOWNLOAD), &QPushButton::clicked, this,
            &CKestrelDlg::OnDownloadClicked);
    connect(ControlAs<QPushButton>(IDC_CHOOSE_FOLDER), &QPushButton::clicked, this,
            &CKestrelDlg::OnChooseSaveFolder);
    connect(ControlAs<QPushButton>(IDC_OPEN_FOLDER), &QPushButton::clicked, this,
            &CKestrelDlg::OnOpenSaveFolder);

    connect(ControlAs<QCheckBox>(IDC_SELECT_ALL), &QCheckBox::clicked, this,
            [grid](bool checked) { grid->SelectAllAlbums(checked); });
    connect(ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE), &QCheckBox::clicked, this,
            [this, grid](bool checked) {
                if (!grid->SwitchMode(checked)) {
                    const QSignalBlocker blocker(Control(IDC_THUMBNAIL_MODE));
                    ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE)->setChecked(!checked);
                }
            });
    for (int id : {IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3}) {
        connect(ControlAs<CLinkControl>(id), &CLinkControl::Clicked, this,
                [grid, id] { grid->SortLinkClicked(id); });
    }
    connect(ControlAs<CLinkControl>(IDC_FIND_LINK), &CLinkControl::Clicked, grid,
            &CAlbumGrid::Find);
    connect(ControlAs<CLinkControl>(IDC_FILTER_LINK), &CLinkControl::Clicked, grid,
            &CAlbumGrid::Filter);
    connect(ControlAs<CLinkControl>(IDC_EXPORT_LINK), &CLinkControl::Clicked, grid,
            &CAlbumGrid::ExportCsv);
    connect(ControlAs<CLinkControl>(IDC_UPDATE_LINK), &CLinkControl::Clicked, this,
            [this] { OpenAddress(controller_.ConfigItem(1)); });
    connect(ControlAs<CLinkControl>(IDC_MAKER_LINK), &CLinkControl::Clicked, this,
            [this] { OnCommand(ID_CONSULT); });

    connect(grid, &CAlbumGrid::ChosenAlbumsChanged, this,
            [this](const QList<int>& albums) { controller_.SetSelectedAlbums(albums); });
    connect(grid, &CAlbumGrid::FindFilterLinksEnabled, this, [this](bool enabled) {
        Control(IDC_FIND_LINK)->setEnabled(enabled);
        Control(IDC_FILTER_LINK)->setEnabled(enabled);
    });
    connect(grid, &CAlbumGrid::SelectAllBoxReset, this,
            [this] { ControlAs<QCheckBox>(IDC_SELECT_ALL)->setChecked(false); });
    connect(grid, &CAlbumGrid::SortLinkTextChanged, this, [this](int id, const QString& text) {
        if (auto* link = ControlAs<CLinkControl>(id))
            link->SetLinkText(text);
    });

    connect(AddressCombo(), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { controller_.SetAddressText(text); });
    connect(AddressCombo(), &CComboBox2::EditChanged, this,
            [this] { sources_.OnAddressEditChange(); });
    // The picked entry is already in the box.
    connect(AddressCombo(), &CComboBox2::HistoryPicked, this,
            [this] { sources_.OnAddressEditChange(); });
    connect(SavePathCombo(), &QComboBox::currentTextChanged, this,
            [this, grid](const QString& text) {
                controller_.SetSavePathText(text);
                grid->Grid().SetExportFolder(text);
            });
    connect(controls_.SourceCombo(), &QComboBox::activated, this,
            [this] { sources_.OnSourceChange(); });

    connect(Menu(), &CMainMenu::CommandTriggered, this, &CKestrelDlg::OnCommand);
    connect(Menu(), &CMainMenu::PopupAboutToShow, this, &CKestrelDlg::UpdateMenuStates);

    connect(&startup_, &CWindowStartup::InputsLoaded, this, &CKestrelDlg::PushInputs);
    connect(&startup_, &CWindowStartup::Ready, this, &CKestrelDlg::Ready);
    connect(&startup_, &CWindowStartup::QuitRequested, this, &CKestrelDlg::QuitProgram);

    // There is no system menu here: the About entry is in the window's context menu.
    QWidget* client = controls_.Client();
    auto* about = new QAction(tr("关于"), client);
    connect(about, &QAction::triggered, this, [this] { OnCommand(ID_ABOUT_BOX); });
    client->addAction(about);
    client->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// ---- the buttons -----------------------------------------------------------------

void CKestrelDlg::PushInputs() {
    controller_.SetAddressText(AddressCombo()->currentText());
    controller_.SetSavePathText(SavePathCombo()->currentText());
    controller_.SetSourceComboSelection(controls_.SourceCombo()->currentIndex());
    controller_.SetSelectedAlbums(Grid()->ChosenAlbums());
}

void CKestrelDlg::OnGetListClicked() {
    if (!controller_.IsReady())
        return;
    if (controller_.ListJobState() == LIST_IDLE)
        sources_.UseInstagram();
    PushInputs();
    controller_.OnGetListClicked();
}

void CKestrelDlg::OnDownloadClicked() {
    PushInputs();
    controller_.OnDownloadClicked();
}

// ---- the view: the jobs' calls arrive on their threads --------------------------
// Nothing here waits for the window thread except a question, and that one
// gives up when the window closes. Message boxes and questions go through the
// one message queue, so they are read in the order the jobs issued them.

void CKestrelDlg::PostToWindow(std::function<void()> change) {
    // Queued even on the window thread, so every change keeps the order of the calls.
    QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

void CKestrelDlg::ApplyBeginListUI() {
    controls_.SetEnabledControls({IDC_SOURCE, IDC_DOWNLOAD, IDC_ADDRESS, IDC_THUMBNAIL_MODE,
                                  IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3, IDC_FIND_LINK,
                                  IDC_FILTER_LINK, IDC_EXPORT_LINK},
                                 false);
    controls_.SetControlText(IDC_GET_LIST, tr("终止获取"));
    controls_.SetControlText(IDC_ALBUM_GROUP, tr("相册列表"));
    controls_.SetControlText(IDC_STATUS, tr("正在获取相册列表，请稍等..."));
    controls_.SetControlText(IDC_PROGRESS, QString());
    ControlAs<QCheckBox>(IDC_SELECT_ALL)->setChecked(false);
    Control(IDC_NOTICE)->hide();
}

void CKestrelDlg::ApplyEndListUI(bool albumsListed) {
    controls_.SetEnabledControls({IDC_SOURCE, IDC_ADDRESS, IDC_THUMBNAIL_MODE, IDC_SORT_LINK1,
                                  IDC_SORT_LINK2, IDC_SORT_LINK3, IDC_EXPORT_LINK},
                                 true);
    // Search and filter work on the list layout only: greyed in the picture layout.
    controls_.SetEnabledControls({IDC_FIND_LINK, IDC_FILTER_LINK}, !Grid()->IsThumbnailMode());
    Control(IDC_DOWNLOAD)->setEnabled(albumsListed);
    controls_.SetControlText(IDC_GET_LIST, tr("获取相册"));
    if (hooks_.runEnded)
        hooks_.runEnded();
}

void CKestrelDlg::ApplyBeginDownloadUI() {
    controls_.SetEnabledControls({IDC_SOURCE, IDC_GET_LIST, IDC_CHOOSE_FOLDER, IDC_ADDRESS,
                                  IDC_SAVE_PATH, IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3},
                                 false);
    controls_.SetControlText(IDC_DOWNLOAD, tr("终止下载"));
    saveFolders_.RecordTyped();
}

void CKestrelDlg::ApplyEndDownloadUI() {
    controls_.SetEnabledControls({IDC_SOURCE, IDC_GET_LIST, IDC_CHOOSE_FOLDER, IDC_ADDRESS,
                                  IDC_SAVE_PATH, IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3},
                                 true);
    controls_.SetControlText(IDC_DOWNLOAD, tr("下载"));
    controls_.SetControlText(IDC_STATUS, tr("下载完毕"));
    controls_.SetControlText(IDC_PROGRESS, QString());
    if (hooks_.runEnded)
        hooks_.runEnded();
}

void CKestrelDlg::SetStatusText(const QString& text) {
    PostToWindow([this, text] { controls_.SetControlText(IDC_STATUS, text); });
}

void CKestrelDlg::SetProgressText(const QString& text) {
    PostToWindow([this, text] { controls_.SetControlText(IDC_PROGRESS, text); });
}

void CKestrelDlg::SetAlbumGroupText(const QString& text) {
    PostToWindow([this, text] { controls_.SetControlText(IDC_ALBUM_GROUP, text); });
}

void CKestrelDlg::BeginListUI() {
    PostToWindow([this] { ApplyBeginListUI(); });
}

void CKestrelDlg::EndListUI(bool albumsListed) {
    PostToWindow([this, albumsListed] { ApplyEndListUI(albumsListed); });
}

void CKestrelDlg::BeginDownloadUI() {
    PostToWindow([this] { ApplyBeginDownloadUI(); });
}

void CKestrelDlg::EndDownloadUI() {
    PostToWindow([this] { ApplyEndDownloadUI(); });
}

void CKestrelDlg::AlbumUpdated(int albumIndex, const ST_PERLISTRECORD& row) {
    PostToWindow([this, albumIndex, row] { Grid()->UpdateAlbumRow(albumIndex, row); });
}

void CKestrelDlg::AlbumsCleared() {
    PostToWindow([this] {
        Grid()->SetupAlbumGrid();
        Grid()->ClearThumbnails();
    });
}

void CKestrelDlg::AlbumAdded(int albumIndex, const ST_PERLISTRECORD&) {
    PostToWindow([this, albumIndex] { Grid()->AddAlbumRow(albumIndex); });
}

void CKestrelDlg::AllAlbumsSelected() {
    PostToWindow([this] { Grid()->SelectAllAlbums(true); });
}

void CKestrelDlg::AddressHistoryAdded(const QString& address) {
    PostToWindow([this, address] { AddressCombo()->AddItem(address); });
}

void CKestrelDlg::ShowMessage(const QString& text) {
    messages_.Post(text);
}

void CKestrelDlg::ShowWarning(const QString& text) {
    messages_.PostWarning(text);
}

void CKestrelDlg::AlbumFellShort(int albumIndex, const QString& reason) {
    PostToWindow([this, albumIndex, reason] { Grid()->ShowAlbumFailure(albumIndex, reason); });
}

bool CKestrelDlg::AskYesNo(const QString& text) {
    return messages_.Ask(text);
}

void CKestrelDlg::OpenUrl(const QString& url) {
    PostToWindow([this, url] { OpenAddress(url); });
}

void CKestrelDlg::OpenFolder(const QString& folder) {
    PostToWindow([this, folder] { hooks_.openFolder(folder); });
}

void CKestrelDlg::AlbumDownloadEnded(qint64, int) {
    // The progress ping: the album's end needs nothing more from the window.
}

// ---- dropping a file or folder -------------------------------------------------

void CKestrelDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstDroppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CKestrelDlg::dropEvent(QDropEvent* event) {
    const QString path = FirstDroppedPath(event->mimeData());
    if (path.isEmpty())
        return;
    OnDroppedPath(path);
    event->acceptProposedAction();
}

// ---- closing ---------------------------------------------------------------------

void CKestrelDlg::done(int result) {
    if (!ConfirmClose())
        return; // the window stays, and so does its job
    CloseDown();
    QDialog::done(result);
}

void CKestrelDlg::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // During a run Esc asks whether to stop and close, as the close box does;
    // at idle it closes nothing (a dialog would vanish, a program window stays).
    if (plain && event->key() == Qt::Key_Escape && !IsJobRunning()) {
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_F10 && !Menu()->actions().isEmpty()) {
        event->accept();
        Menu()->setFocus(Qt::ShortcutFocusReason);
        Menu()->setActiveAction(Menu()->actions().constFirst());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CKestrelDlg::ConfirmClose() {
    if (closedDown_ || IsClosing() || !IsJobRunning())
        return true;
    return messages_.Ask(tr("正在下载，确定要退出吗？"));
}

void CKestrelDlg::CloseDown() {
    if (closedDown_)
        return;
    closedDown_ = true;
    startup_.KeepPlacement();
    // No painting of the grid while the rows go away.
    Grid()->SetRedrawOff();
    // A worker waiting for an answer gets "no" now, and nothing more is shown.
    messages_.Close();
    // The start-up thread ends before the jobs do, so it hands them nothing more.
    startup_.Stop();
    controller_.Shutdown();
}

void CKestrelDlg::QuitProgram() {
    CloseDown();
    hide();
    QCoreApplication::exit(0);
}
