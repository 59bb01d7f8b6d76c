#include "KestrelDlg.h"

#include "AnchoredLayout.h"
#include "ComboBox2.h"
#include "ControlIds.h"
#include "DialogTemplate.h"
#include "LinkControl.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "MessageQueue.h"
#include "RowFit.h"
#include "app/Resources.h"
#include "app/SplashScreenEx.h"
#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"

#include "DialogUnits.h"

#include "settings/StartupFolders.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Height of a closed combo box, in dialog units: that of the push buttons.
constexpr int kComboBoxHeight = 13;
// Room on each side of a push button's text, in dialog units.
constexpr int kButtonTextMargin = 4;

// The width a control's text needs.
int NeededWidth(const QWidget* control) {
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->fontMetrics().horizontalAdvance(button->text()) +
               2 * DialogUnitsToPixelsX(button->font(), kButtonTextMargin);
    return control->sizeHint().width();
}

} // namespace

ST_STARTUPOPTIONS DefaultStartupOptions() {
    ST_STARTUPOPTIONS options;
    options.currentFolder = QDir::currentPath();
    options.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.loadRemoteConfig = [](const QString& startupFolder, const std::atomic<bool>* abort) {
        return LoadRemoteConfig(startupFolder, abort);
    };
    return options;
}

CKestrelDlg::CKestrelDlg(ST_STARTUPOPTIONS options, QWidget* parent)
    : QDialog(parent), options_(std::move(options)),
      startupFolder_(StartupFolderFrom(options_.currentFolder)), hooks_(DefaultWindowHooks()),
      controller_(*this) {
    InitKestrelResources();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    // The hooks are read when a box opens: tests put theirs in place later.
    messages_ = new CMessageQueue(
        [this](const QString& text) { hooks_.showMessage(this, text); },
        [this](const QString& text) { return hooks_.askYesNo(this, text); }, this);
    messages_->SetWarningBox([this](const QString& text) {
        if (hooks_.showWarning)
            hooks_.showWarning(this, text);
        else
            hooks_.showMessage(this, text);
    });
    CreateControls();
    ConnectControls();
    ConnectGridMenu();
}

CKestrelDlg::~CKestrelDlg() {
    CloseDown();
}

void CKestrelDlg::SetHooks(ST_WINDOWHOOKS hooks) {
    hooks_ = std::move(hooks);
}

QWidget* CKestrelDlg::Control(int id) const {
    return controls_.value(id, nullptr);
}

CSplashScreenEx* CKestrelDlg::Splash() const {
    return splash_;
}

bool CKestrelDlg::IsClosing() const {
    return messages_->IsClosed();
}

bool CKestrelDlg::IsJobRunning() const {
    return controller_.ListJobState() != LIST_IDLE ||
           controller_.DownloadJobState() != DOWNLOAD_IDLE;
}

// ---- construction ------------------------------------------------------------

void CKestrelDlg::CreateControls() {
    menu_ = new CMainMenu(this);
    client_ = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_);
    layout->addWidget(client_);
    // The template's size is the window's first size; the controls follow its edges.
    controlLayout_ =
        new CAnchoredLayout(client_, DialogSize(font(), MAIN_DIALOG_WIDTH, MAIN_DIALOG_HEIGHT));

    QList<QWidget*> created;
    for (const ST_CONTROLTEMPLATE& control : MainDialogTemplate()) {
        const QString text = QCoreApplication::translate("DialogTemplate", control.text);
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, client_);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            widget = label;
            break;
        }
        case ControlKind::DropDownList:
            widget = new QComboBox(client_);
            break;
        case ControlKind::HistoryCombo: {
            auto* combo = new CComboBox2(client_);
            // Dropped files set the save folder, wherever they are dropped.
            combo->lineEdit()->setAcceptDrops(false);
            widget = combo;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(text, client_);
            button->setDefault(control.kind == ControlKind::DefaultButton);
            widget = button;
            break;
        }
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, client_);
            break;
        case ControlKind::CheckBox:
            widget = new QCheckBox(text, client_);
            break;
        case ControlKind::Link:
            widget = new CLinkControl(text, client_);
            break;
        case ControlKind::Grid:
            grid_ = new CAlbumGrid(controller_.Albums(), startupFolder_, client_);
            widget = grid_;
            break;
        }
        widget->setObjectName(control.id == IDC_STATIC ? QStringLiteral("label")
                                                       : QStringLiteral("ctl%1").arg(control.id));
        widget->setVisible(!control.hidden);
        widget->setEnabled(!control.disabled);
        if (control.id != IDC_STATIC)
            controls_.insert(control.id, widget);
        PlaceControl(widget, control);
        created.append(widget);
    }
    addressCombo_ = qobject_cast<CComboBox2*>(Control(IDC_ADDRESS));
    savePathCombo_ = qobject_cast<CComboBox2*>(Control(IDC_SAVE_PATH));
    sourceCombo_ = qobject_cast<QComboBox*>(Control(IDC_SOURCE));
    subKindCombo_ = qobject_cast<QComboBox*>(Control(IDC_QQ_SUBKIND));
    // The sub-kind combo shows only for the QQ source.
    subKindCombo_->hide();

    // Earlier controls of the template lie above later ones; the group frame
    // lies under everything, so the controls inside it stay clickable.
    for (qsizetype i = created.size() - 1; i >= 0; --i)
        created.at(i)->raise();
    Control(IDC_ALBUM_GROUP)->lower();
    // The notice covers the two status lines until the first list job.
    auto* notice = qobject_cast<QLabel*>(Control(IDC_NOTICE));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setAutoFillBackground(true);
    // The maker link sits at the right edge, under the buttons.
    ControlAs<QLabel>(IDC_MAKER_LINK)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int id : {IDC_SELECT_ALL, IDC_THUMBNAIL_MODE, IDC_FIND_LINK, IDC_FILTER_LINK,
                   IDC_EXPORT_LINK, IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3})
        Control(id)->setAutoFillBackground(true); // over the group frame's line
    FitRowsToTexts();
}

void CKestrelDlg::FitRowsToTexts() {
    // widths: what each control needs, where it is not what its own text needs.
    const auto rowOf = [this](std::initializer_list<int> ids, std::initializer_list<int> widths) {
        QList<ST_ROWCONTROL> row;
        auto width = widths.begin();
        for (int id : ids) {
            const ST_CONTROLTEMPLATE* control = FindControlTemplate(id);
            row.append({controlLayout_->DesignRect(Control(id)),
                        DialogRect(font(), control->x, control->y, control->w, control->h),
                        width != widths.end() ? *width++ : NeededWidth(Control(id))});
        }
        return row;
    };
    const auto place = [this](std::initializer_list<int> ids, const QList<QRect>& places) {
        auto rect = places.begin();
        for (int id : ids)
            controlLayout_->SetDesignRect(Control(id), *rect++);
    };
    // The two rows of buttons keep their columns, each as wide as its wider
    // text; the boxes on their left give up the room.
    const int first =
        std::max(NeededWidth(Control(IDC_GET_LIST)), NeededWidth(Control(IDC_CHOOSE_FOLDER)));
    const int second =
        std::max(NeededWidth(Control(IDC_DOWNLOAD)), NeededWidth(Control(IDC_OPEN_FOLDER)));
    const std::initializer_list<int> addressRow = {IDC_ADDRESS, IDC_GET_LIST, IDC_DOWNLOAD};
    const std::initializer_list<int> pathRow = {IDC_SAVE_PATH, IDC_CHOOSE_FOLDER, IDC_OPEN_FOLDER};
    const QList<ST_ROWCONTROL> addresses = rowOf(addressRow, {0, first, second});
    const QList<ST_ROWCONTROL> paths = rowOf(pathRow, {0, first, second});
    if (!RowFits(addresses) || !RowFits(paths)) {
        place(addressRow, FitRowFromRight(addresses, true));
        place(pathRow, FitRowFromRight(paths, true));
    }
    // The links and boxes over the album list keep to the right.
    const std::initializer_list<int> listRow = {IDC_EXPORT_LINK, IDC_FILTER_LINK, IDC_FIND_LINK,
                                                IDC_THUMBNAIL_MODE, IDC_SELECT_ALL};
    const QList<ST_ROWCONTROL> links = rowOf(listRow, {});
    if (!RowFits(links))
        place(listRow, FitRowFromRight(links, false));
}

void CKestrelDlg::PlaceControl(QWidget* widget, const ST_CONTROLTEMPLATE& control) {
    QRect rect = DialogRect(font(), control.x, control.y, control.w, control.h);
    if (control.kind == ControlKind::DropDownList || control.kind == ControlKind::HistoryCombo) {
        // The template's height is that of the open list; the box itself is
        // as high as the push buttons beside it.
        rect.setHeight(
            std::max(widget->sizeHint().height(), DialogUnitsToPixelsY(font(), kComboBoxHeight)));
    }
    if (control.kind == ControlKind::CheckBox && widget->sizeHint().width() > rect.width()) {
        // The check mark and its gap are wider here than in the template's
        // system: the box grows to the left, so the group frame stays clear.
        rect.setLeft(rect.right() + 1 - widget->sizeHint().width());
    }
    controlLayout_->AddControl(widget, rect, MainWindowAnchors(control.id));
}

void CKestrelDlg::ConnectControls() {
    connect(ControlAs<QPushButton>(IDC_GET_LIST), &QPushButton::clicked, this,
            &CKestrelDlg::OnGetListClicked);
    connect(ControlAs<QPushButton>(IDC_DOWNLOAD), &QPushButton::clicked, this,
            &CKestrelDlg::OnDownloadClicked);
    connect(ControlAs<QPushButton>(IDC_CHOOSE_FOLDER), &QPushButton::clicked, this,
            &CKestrelDlg::OnChooseSaveFolder);
    connect(ControlAs<QPushButton>(IDC_OPEN_FOLDER), &QPushButton::clicked, this,
            &CKestrelDlg::OnOpenSaveFolder);

    connect(ControlAs<QCheckBox>(IDC_SELECT_ALL), &QCheckBox::clicked, this,
            [this](bool checked) { grid_->SelectAllAlbums(checked); });
    connect(ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE), &QCheckBox::clicked, this,
            [this](bool checked) {
                if (!grid_->SwitchMode(checked)) {
                    const QSignalBlocker blocker(Control(IDC_THUMBNAIL_MODE));
                    ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE)->setChecked(!checked);
                }
            });
    for (int id : {IDC_SORT_LINK1, IDC_SORT_LINK2, IDC_SORT_LINK3}) {
        connect(ControlAs<CLinkControl>(id), &CLinkControl::Clicked, this,
                [this, id] { grid_->SortLinkClicked(id); });
    }
    connect(ControlAs<CLinkControl>(IDC_FIND_LINK), &CLinkControl::Clicked, grid_,
            &CAlbumGrid::Find);
    connect(ControlAs<CLinkControl>(IDC_FILTER_LINK), &CLinkControl::Clicked, grid_,
            &CAlbumGrid::Filter);
    connect(ControlAs<CLinkControl>(IDC_EXPORT_LINK), &CLinkControl::Clicked, grid_,
            &CAlbumGrid::ExportCsv);
    connect(ControlAs<CLinkControl>(IDC_UPDATE_LINK), &CLinkControl::Clicked, this,
            [this] { OpenAddress(controller_.ConfigItem(1)); });
    connect(ControlAs<CLinkControl>(IDC_MAKER_LINK), &CLinkControl::Clicked, this,
            [this] { OnCommand(ID_CONSULT); });

    connect(grid_, &CAlbumGrid::ChosenAlbumsChanged, this,
            [this](const QList<int>& albums) { controller_.SetSelectedAlbums(albums); });
    connect(grid_, &CAlbumGrid::FindFilterLinksEnabled, this, [this](bool enabled) {
        Control(IDC_FIND_LINK)->setEnabled(enabled);
        Control(IDC_FILTER_LINK)->setEnabled(enabled);
    });
    connect(grid_, &CAlbumGrid::SelectAllBoxReset, this,
            [this] { ControlAs<QCheckBox>(IDC_SELECT_ALL)->setChecked(false); });
    connect(grid_, &CAlbumGrid::SortLinkTextChanged, this, [this](int id, const QString& text) {
        if (auto* link = ControlAs<CLinkControl>(id))
            link->SetLinkText(text);
    });

    connect(addressCombo_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { controller_.SetAddressText(text); });
    connect(addressCombo_, &CComboBox2::EditChanged, this, &CKestrelDlg::OnAddressEditChange);
    connect(addressCombo_, &CComboBox2::HistoryPicked, this, &CKestrelDlg::OnAddressHistoryPick);
    connect(savePathCombo_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        controller_.SetSavePathText(text);
        grid_->Grid().SetExportFolder(text);
    });
    connect(sourceCombo_, &QComboBox::activated, this, &CKestrelDlg::OnSourceChange);

    connect(menu_, &CMainMenu::CommandTriggered, this, &CKestrelDlg::OnCommand);
    connect(menu_, &CMainMenu::PopupAboutToShow, this, &CKestrelDlg::UpdateMenuStates);

    // There is no system menu here: the About entry is in the window's context menu.
    auto* about = new QAction(tr("关于"), client_);
    connect(about, &QAction::triggered, this, [this] { OnCommand(ID_ABOUT_BOX); });
    client_->addAction(about);
    client_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// ---- the buttons -----------------------------------------------------------------

void CKestrelDlg::PushInputs() {
    controller_.SetAddressText(addressCombo_->currentText());
    controller_.SetSavePathText(savePathCombo_->currentText());
    controller_.SetSourceComboSelection(sourceCombo_->currentIndex());
    controller_.SetSelectedAlbums(grid_->ChosenAlbums());
}

void CKestrelDlg::OnGetListClicked() {
    if (!controller_.IsReady())
        return;
    // Every list job works with the edition's own source.
    if (controller_.ListJobState() == LIST_IDLE)
        currentSource_ = SOURCE_INSTAGRAM;
    PushInputs();
    controller_.OnGetListClicked();
}

void CKestrelDlg::OnDownloadClicked() {
    PushInputs();
    controller_.OnDownloadClicked();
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
    if (plain && event->key() == Qt::Key_F10 && !menu_->actions().isEmpty()) {
        event->accept();
        menu_->setFocus(Qt::ShortcutFocusReason);
        menu_->setActiveAction(menu_->actions().constFirst());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CKestrelDlg::ConfirmClose() {
    if (closedDown_ || IsClosing() || !IsJobRunning())
        return true;
    return messages_->Ask(tr("正在下载，确定要退出吗？"));
}

void CKestrelDlg::CloseDown() {
    if (closedDown_)
        return;
    closedDown_ = true;
    KeepPlacement();
    // No painting of the grid while the rows go away.
    if (grid_)
        grid_->SetRedrawOff();
    // A worker waiting for an answer gets "no" now, and nothing more is shown.
    messages_->Close();
    abortConfig_ = true;
    controller_.Shutdown();
    if (configThread_.joinable())
        configThread_.join();
    if (splash_)
        splash_->Hide();
}

void CKestrelDlg::QuitProgram() {
    CloseDown();
    hide();
    QCoreApplication::exit(0);
}
