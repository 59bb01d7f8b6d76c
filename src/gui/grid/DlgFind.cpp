#include "grid/DlgFind.h"

#include "DialogUnits.h"
#include "grid/MyGridCtrl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

template <typename Control>
Control* Place(Control* control, const QString& name, const QRect& where) {
    control->setObjectName(name);
    control->setGeometry(where);
    return control;
}

// A label or check box in its template place, widened where its text needs
// more room (English texts are longer than the Chinese the template was made for).
template <typename Control>
Control* PlaceText(Control* control, const QString& name, const QRect& where) {
    QRect place = where;
    place.setWidth(std::max(where.width(), control->sizeHint().width()));
    return Place(control, name, place);
}

} // namespace

CDlgFind::CDlgFind(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    const QFont dialogFont = font();
    auto at = [&](int x, int y, int w, int h) { return DialogRect(dialogFont, x, y, w, h); };
    setFixedSize(DialogSize(dialogFont, 130, 71));

    auto* title = new QLabel(tr("相册搜索"), this);
    QFont titleFont = dialogFont;
    titleFont.setBold(true);
    title->setFont(titleFont);
    PlaceText(title, u"title"_s, at(6, 4, 90, 10));
    const QLabel* label = PlaceText(new QLabel(tr("关键字:"), this), u"label"_s, at(6, 20, 30, 10));
    // The edit keeps its right edge and gives up what a wider label takes.
    QRect editPlace = at(38, 18, 86, 13);
    editPlace.setLeft(std::max(editPlace.left(), label->geometry().right() + 1 + 2));
    keywordEdit_ = Place(new QLineEdit(this), u"edit1639"_s, editPlace);
    caseBox_ = PlaceText(new QCheckBox(tr("区分大小写"), this), u"check1033"_s, at(6, 36, 60, 10));
    wholeCellBox_ =
        PlaceText(new QCheckBox(tr("全字匹配"), this), u"check1034"_s, at(70, 36, 56, 10));
    previousButton_ =
        Place(new QPushButton(tr("上一个"), this), u"button1701"_s, at(18, 52, 46, 14));
    nextButton_ = Place(new QPushButton(tr("下一个"), this), u"button1006"_s, at(70, 52, 46, 14));
    auto* closeButton = Place(new QPushButton(u"×"_s, this), u"button1699"_s, at(114, 3, 13, 11));
    closeButton->setFlat(true);
    closeButton->setAutoDefault(false);
    previousButton_->setAutoDefault(false);
    nextButton_->setDefault(true);

    connect(previousButton_, &QPushButton::clicked, this, &CDlgFind::OnPrevious);
    connect(nextButton_, &QPushButton::clicked, this, &CDlgFind::OnNext);
    connect(closeButton, &QPushButton::clicked, this, &CDlgFind::OnClose);
    SetMode(SEARCH_MODE);
}

void CDlgFind::SetGrid(CMyGridCtrl* grid) {
    grid_ = grid;
}

void CDlgFind::SetMode(int mode) {
    mode_ = mode;
    const bool searching = mode == SEARCH_MODE;
    caseBox_->setVisible(searching);
    wholeCellBox_->setVisible(searching);
    previousButton_->setVisible(searching);
    nextButton_->setText(searching ? tr("下一个") : tr("筛选"));
}

QString CDlgFind::TrimmedKeyword() const {
    return keywordEdit_->text().trimmed();
}

int CDlgFind::SearchStartRow() const {
    // The top selected row, or past the end when nothing is selected (so the
    // forward search wraps to the top and the backward one starts at the bottom).
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return grid_->rowCount();
    const auto top = std::min_element(
        selected.cbegin(), selected.cend(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return top->row();
}

void CDlgFind::OnPrevious() {
    if (!grid_)
        return;
    QString keyword = TrimmedKeyword();
    const bool ignoreCase = !caseBox_->isChecked();
    const bool wholeCell = wholeCellBox_->isChecked();
    if (grid_->FindText(SearchStartRow(), keyword, FIND_BACKWARD, ignoreCase, wholeCell) == 0)
        grid_->FindText(grid_->rowCount(), keyword, FIND_BACKWARD, ignoreCase, wholeCell);
}

void CDlgFind::OnNext() {
    if (mode_ != SEARCH_MODE) {
        keyword_ = TrimmedKeyword();
        accept();
        return;
    }
    if (!grid_)
        return;
    QString keyword = TrimmedKeyword();
    const bool ignoreCase = !caseBox_->isChecked();
    const bool wholeCell = wholeCellBox_->isChecked();
    if (grid_->FindText(SearchStartRow(), keyword, FIND_FORWARD, ignoreCase, wholeCell) == 0)
        grid_->FindText(-1, keyword, FIND_FORWARD, ignoreCase, wholeCell);
}

void CDlgFind::OnClose() {
    if (mode_ != SEARCH_MODE) {
        QDialog::reject();
        return;
    }
    if (grid_)
        grid_->SetSingleRowSelection(false);
    hide();
}

void CDlgFind::reject() {
    // Escape does what the close button does.
    OnClose();
}

void CDlgFind::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // The window manager moves the window where it can; elsewhere we do.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CDlgFind::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
    else
        QDialog::mouseMoveEvent(event);
}

void CDlgFind::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void CDlgFind::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Without a caption bar a thin frame keeps the window apart from what is behind it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
