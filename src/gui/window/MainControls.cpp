#include "MainControls.h"

#include "AnchoredLayout.h"
#include "ComboBox2.h"
#include "ControlIds.h"
#include "DialogTemplate.h"
#include "DialogUnits.h"
#include "LinkControl.h"
#include "MainMenu.h"
#include "RowFit.h"
#include "app/Resources.h"
#include "grid/AlbumGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

CMainControls::CMainControls(QWidget& window, const CAlbumList& albums,
                             const QString& startupFolder)
    : window_(window) {
    InitKestrelResources(); // the controls show its pictures
    CreateControls(albums, startupFolder);
}

QWidget* CMainControls::Control(int id) const {
    return controls_.value(id, nullptr);
}

void CMainControls::CreateControls(const CAlbumList& albums, const QString& startupFolder) {
    menu_ = new CMainMenu(&window_);
    client_ = new QWidget(&window_);
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_);
    layout->addWidget(client_);
    // The template's size is the window's first size; the controls follow its edges.
    layout_ = new CAnchoredLayout(
        client_, DialogSize(window_.font(), MAIN_DIALOG_WIDTH, MAIN_DIALOG_HEIGHT));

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
            grid_ = new CAlbumGrid(albums, startupFolder, client_);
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

void CMainControls::FitRowsToTexts() {
    // widths: what each control needs, where it is not what its own text needs.
    const auto rowOf = [this](std::initializer_list<int> ids, std::initializer_list<int> widths) {
        QList<ST_ROWCONTROL> row;
        auto width = widths.begin();
        for (int id : ids) {
            const ST_CONTROLTEMPLATE* control = FindControlTemplate(id);
            row.append({layout_->DesignRect(Control(id)),
                        DialogRect(window_.font(), control->x, control->y, control->w, control->h),
                        width != widths.end() ? *width++ : NeededWidth(Control(id))});
        }
        return row;
    };
    const auto place = [this](std::initializer_list<int> ids, const QList<QRect>& places) {
        auto rect = places.begin();
        for (int id : ids)
            layout_->SetDesignRect(Control(id), *rect++);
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

void CMainControls::PlaceControl(QWidget* widget, const ST_CONTROLTEMPLATE& control) {
    QRect rect = DialogRect(window_.font(), control.x, control.y, control.w, control.h);
    if (control.kind == ControlKind::DropDownList || control.kind == ControlKind::HistoryCombo) {
        // The template's height is that of the open list; the box itself is
        // as high as the push buttons beside it.
        rect.setHeight(std::max(widget->sizeHint().height(),
                                DialogUnitsToPixelsY(window_.font(), kComboBoxHeight)));
    }
    if (control.kind == ControlKind::CheckBox && widget->sizeHint().width() > rect.width()) {
        // The check mark and its gap are wider here than in the template's
        // system: the box grows to the left, so the group frame stays clear.
        rect.setLeft(rect.right() + 1 - widget->sizeHint().width());
    }
    layout_->AddControl(widget, rect, MainWindowAnchors(control.id));
}

void CMainControls::FitStatusLines() {
    // Status line 1 takes the width its text needs (never less than its
    // template's); line 2 starts after it, its right edge where it was.
    const ST_CONTROLTEMPLATE* status = FindControlTemplate(IDC_STATUS);
    const ST_CONTROLTEMPLATE* progress = FindControlTemplate(IDC_PROGRESS);
    const QRect statusDesign =
        DialogRect(window_.font(), status->x, status->y, status->w, status->h);
    const QRect progressDesign =
        DialogRect(window_.font(), progress->x, progress->y, progress->w, progress->h);
    const int gap = progressDesign.left() - statusDesign.right();
    auto* label = ControlAs<QLabel>(IDC_STATUS);
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
    QRect statusPlace = statusDesign;
    statusPlace.setWidth(std::max(statusDesign.width(), needed));
    QRect progressPlace = progressDesign;
    progressPlace.setLeft(std::min(progressDesign.right() - gap, statusPlace.right() + gap));
    layout_->SetDesignRect(label, statusPlace);
    layout_->SetDesignRect(Control(IDC_PROGRESS), progressPlace);
}

void CMainControls::SetControlText(int id, const QString& text) {
    QWidget* control = Control(id);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        if (id == IDC_STATUS)
            FitStatusLines();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
}

void CMainControls::SetNotice(const QString& notice) {
    notice_ = notice;
    FitNotice();
}

void CMainControls::ShowLogin(const QString& line) {
    loginLine_ = line;
    SetControlText(IDC_STATUS, line);
    FitNotice();
}

void CMainControls::FitNotice() {
    // The notice keeps its template's place; with the login line it reaches
    // the right edge of the buttons below (the strip is empty there), the
    // line shortened in its middle where it is wider still, and it grows
    // down into the gap above the source combo where the lines need room.
    auto* label = ControlAs<QLabel>(IDC_NOTICE);
    const auto designOf = [this](int id) {
        const ST_CONTROLTEMPLATE* control = FindControlTemplate(id);
        return DialogRect(window_.font(), control->x, control->y, control->w, control->h);
    };
    QRect place = designOf(IDC_NOTICE);
    QString text = notice_;
    if (!loginLine_.isEmpty()) {
        place.setRight(designOf(IDC_DOWNLOAD).right());
        const QString line = label->fontMetrics().elidedText(loginLine_, Qt::ElideMiddle,
                                                             place.width() - 2 * label->margin());
        text = notice_.isEmpty() ? line : notice_ + u'\n' + line;
    }
    label->setText(text);
    const int room = designOf(IDC_SOURCE).top() - place.top();
    place.setHeight(std::clamp(label->heightForWidth(place.width()), place.height(),
                               std::max(place.height(), room)));
    layout_->SetDesignRect(label, place);
}

void CMainControls::SetEnabledControls(std::initializer_list<int> ids, bool enabled) {
    for (int id : ids)
        Control(id)->setEnabled(enabled);
}
