/*
 * Extends QTableWidget with header sorting, serial numbers, text search, selection and CSV export
 * for the album grid. InitLayout sets the shape and resets selection and sort state; after that a
 * cell comes into being when a setter first reaches it through CellItem. The first column holds
 * serial numbers that follow the row position, while the integer stored in a cell moves with its
 * row, so sorting renumbers the former and keeps the latter. Writing text into the sorted column
 * drops the sort state. Search and export read the cell texts in their current row order.
 */
#include "grid/MyGridCtrl.h"

#include "MessageBoxes.h"
#include "grid/AlbumCellTexts.h"
#include "grid/GridCellDelegate.h"
#include "util/ExportCsv.h"
#include "util/FileHelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Header sorting compares the 16-bit code units, whatever the locale, so the
// right-aligned counts sort as numbers.
class CGridItem : public QTableWidgetItem {
public:
    CGridItem() : QTableWidgetItem(QTableWidgetItem::UserType) {}
    // The table clones its prototype when it creates an item itself, so those items compare the
    // same way. The caller owns the copy.
    QTableWidgetItem* clone() const override {
        return std::make_unique<CGridItem>(*this).release();
    }
    // Padding makes this work: "   9" sorts before "  12" because at the third character a space
    // is less than "1". "未知" lies above the digits and comes last in ascending order.
    bool operator<(const QTableWidgetItem& other) const override {
        const QString left = text();
        const QString right = other.text();
        return std::lexicographical_compare(left.utf16(), left.utf16() + left.size(), right.utf16(),
                                            right.utf16() + right.size());
    }
};

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor does
// it on every way out of the scope, and a copy would restore twice.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

const QColor SelectionBackground(199, 227, 227);

} // namespace

CMyGridCtrl::CMyGridCtrl(QWidget* parent) : QTableWidget(parent) {
    setItemPrototype(std::make_unique<CGridItem>().release());
    // The view does not take ownership of a delegate; the parent passed here deletes it.
    setItemDelegate(new CGridCellDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The last shown column takes what is left of the width: no bare band at the right.
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CMyGridCtrl::SortOnHeaderClick);
    // Qt's own sorting would move rows while they are being filled, and a row number just obtained
    // could then point at another row. Sorting happens only on a header click, in
    // SortOnHeaderClick.
    setSortingEnabled(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
}

// Ctrl+Tab leaves the grid forwards, and with Shift backwards. Shift+Tab usually arrives as
// Key_Backtab, hence both tests for the direction.
void CMyGridCtrl::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool back =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CMyGridCtrl::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (!hasFocus())
        return;
    // A scroll area paints on its viewport, so the painter must open there. Drawing after the base
    // class puts the frame on top of the cells.
    QPainter painter(viewport());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Styles draw it only when the keyboard moved the focus; the grid shows
    // it whichever way it came, so it is never lost among the rows.
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void CMyGridCtrl::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // The frame runs along the edges of the whole viewport, so repainting just the current cell
    // would leave it missing or, in focusOutEvent, standing.
    viewport()->update();
}

void CMyGridCtrl::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

// rows includes the fixed rows, which become the header and not table rows: 1 fixed of 11 leaves
// data rows 0 to 9. Resizing keeps the cells that still fit, so DeleteAllItems must come first
// when an empty grid is wanted.
void CMyGridCtrl::InitLayout(int fixedRows, int rows, int columns, bool listMode) {
    fixedRows_ = std::max(0, fixedRows);
    setColumnCount(std::max(0, columns));
    setRowCount(std::max(0, rows - fixedRows_));
    horizontalHeader()->setVisible(fixedRows_ > 0);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // This also ends a single-row selection left on by SetSingleRowSelection.
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    // Setting the inactive group too keeps the selection colour when another window, such as the
    // search window, has the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, SelectionBackground);
        colours.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(colours);

    listMode_ = listMode;
    // Whole rows in list mode (a header click then selects no column); single
    // cells in the picture layout.
    setSelectionBehavior(listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    ClearSelectionAndFocus();
    ClearSortColumn();
}

// Header texts go as well. fixedRows_ and listMode_ keep their values until the next InitLayout.
void CMyGridCtrl::DeleteAllItems() {
    clear();
    setRowCount(0);
    setColumnCount(0);
    ClearSelectionAndFocus();
    ClearSortColumn();
}

// Unlike the rows of InitLayout, count leaves the fixed rows out.
void CMyGridCtrl::SetDataRowCount(int count) {
    setRowCount(std::max(0, count));
}

int CMyGridCtrl::AppendRow() {
    const int row = rowCount();
    insertRow(row);
    return row;
}

void CMyGridCtrl::SetHeaderText(int column, const QString& text) {
    if (column < 0 || column >= columnCount())
        return;
    auto header = std::make_unique<CGridItem>();
    header->setText(text);
    setHorizontalHeaderItem(column, header.release());
}

// Returns null outside the grid, which the setters take as nothing to do. Otherwise it creates a
// missing cell, owned by the table; CellText and CellData only read and never create one.
QTableWidgetItem* CMyGridCtrl::CellItem(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    if (QTableWidgetItem* existing = item(row, column))
        return existing;
    setItem(row, column, std::make_unique<CGridItem>().release());
    return item(row, column);
}

void CMyGridCtrl::SetCellText(int row, int column, const QString& text) {
    QTableWidgetItem* cell = CellItem(row, column);
    if (!cell)
        return;
    cell->setText(text);
    // A changed cell in the sorted column means the rows may no longer be in order.
    if (column == sortColumn_)
        ClearSortColumn();
}

void CMyGridCtrl::SetCellToolTip(int row, int column, const QString& text) {
    if (QTableWidgetItem* cell = CellItem(row, column))
        cell->setToolTip(text);
}

QString CMyGridCtrl::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CMyGridCtrl::SetCellData(int row, int column, int data) {
    if (QTableWidgetItem* cell = CellItem(row, column))
        cell->setData(CELL_DATA_ROLE, data);
}

// A missing cell, or one without data, also gives 0, the same value as album index 0.
int CMyGridCtrl::CellData(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->data(CELL_DATA_ROLE).toInt() : 0;
}

void CMyGridCtrl::SetCellImage(int row, int column, const QPixmap& picture) {
    QTableWidgetItem* cell = CellItem(row, column);
    if (!cell)
        return;
    // The picture looks the same in a selected cell: only the background marks the selection.
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    // Without this entry the style would derive a tinted picture for selected cells.
    icon.addPixmap(picture, QIcon::Selected);
    cell->setData(Qt::DecorationRole, icon);
}

void CMyGridCtrl::SetPictureAboveCaption(int row, int column, bool above) {
    if (QTableWidgetItem* cell = CellItem(row, column))
        cell->setData(CELL_PICTURE_ABOVE_ROLE, above);
}

bool CMyGridCtrl::IsCellSelected(int row, int column) const {
    return selectionModel()->isSelected(model()->index(row, column));
}

void CMyGridCtrl::AutoSizeRows() {
    resizeRowsToContents();
}

void CMyGridCtrl::SelectAllCells() {
    // Also while single-row selection is on: the list job chooses every album.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    const QItemSelection all(model()->index(0, 0),
                             model()->index(rowCount() - 1, columnCount() - 1));
    // The selection model does not enforce the view's selection mode, so this selects everything
    // even in single-row mode. Select adds to what is already chosen.
    selectionModel()->select(all, QItemSelectionModel::Select);
}

void CMyGridCtrl::ClearSelectionAndFocus() {
    clearSelection();
    selectionModel()->clearCurrentIndex();
}

// The selected row is also where the search window takes its next start from, so repeated searches
// walk on from match to match.
void CMyGridCtrl::SelectRowToTop(int row) {
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    ClearSelectionAndFocus();
    const QModelIndex first = model()->index(row, 0);
    selectionModel()->select(QItemSelection(first, model()->index(row, columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without touching the selection, which would otherwise depend
    // on the selection behaviour and could shrink to one cell.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first, QAbstractItemView::PositionAtTop);
}

void CMyGridCtrl::SetSingleRowSelection(bool single) {
    setSelectionMode(single ? QAbstractItemView::SingleSelection
                            : QAbstractItemView::ExtendedSelection);
}

bool CMyGridCtrl::SingleRowSelection() const {
    return selectionMode() == QAbstractItemView::SingleSelection;
}

// A first click on column 2 sorts ascending, a second descending, a third ascending again. Column
// 0 is never sorted: a click there only renumbers the rows and leaves the order as it is.
void CMyGridCtrl::SortOnHeaderClick(int column) {
    if (column < 0 || column >= columnCount())
        return;
    if (column != 0) {
        const CWaitCursor waitCursor;
        const bool ascending = !(column == sortColumn_ && sortAscending_);
        // The model moves the rows with their selection; cell data keeps the
        // mapping to the albums.
        sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        sortColumn_ = column;
        sortAscending_ = ascending;
    }
    // The serial numbers moved with their rows and must be rewritten. The header also moves its
    // own indicator to whichever section is clicked, so ShowSortMarker has to set it back, for
    // column 0 too.
    RenumberRows();
    ShowSortMarker();
    viewport()->update();
}

// With one fixed row, data row 0 gets "0001". SetCellText drops the sort state only for the sorted
// column, which is never 0, so renumbering leaves it intact.
void CMyGridCtrl::RenumberRows() {
    for (int row = 0; row < rowCount(); ++row)
        SetCellText(row, 0, SerialText(row + fixedRows_));
}

void CMyGridCtrl::ClearSortColumn() {
    sortColumn_ = -1;
    sortAscending_ = true;
    ShowSortMarker();
}

void CMyGridCtrl::ShowSortMarker() {
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(sortColumn_ >= 0);
    // This only draws the mark; with sorting enabled on the view, the same call would sort the
    // rows. Section -1 stands for no sorted column.
    header->setSortIndicator(sortColumn_,
                             sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CMyGridCtrl::SetRedraw(bool allow) {
    // Qt paints on the window thread only, and every change of the grid is
    // made there (workers hand theirs over as queued calls), so no paint can
    // be running when redraw is switched off: there is nothing to wait for.
    allowDraw_ = allow;
    setUpdatesEnabled(allow);
    if (allow)
        viewport()->update();
}

// With ignoreCase the keyword must already be lower-cased, as FindText does; only the cell text is
// converted here. The serial column is searched too, so "12" finds row "0012".
bool CMyGridCtrl::RowMatches(int row, const QString& keyword, bool ignoreCase,
                             bool wholeCell) const {
    for (int column = 0; column < columnCount(); ++column) {
        const QString text =
            ignoreCase ? LowerAsciiLetters(CellText(row, column)) : CellText(row, column);
        if (wholeCell ? text == keyword : text.contains(keyword))
            return true;
    }
    return false;
}

// Returns 1 for a match and also for an empty keyword, so that the search window does not retry
// and show the message twice. keyword may come back lower-cased.
int CMyGridCtrl::FindText(int startRow, QString& keyword, int direction, bool ignoreCase,
                          bool wholeCell) {
    if (keyword.isEmpty()) {
        ShowMessage(tr("关键字不能为空"));
        return 1;
    }
    if (ignoreCase)
        keyword = LowerAsciiLetters(keyword);
    const int rows = rowCount();
    if (direction == FIND_FORWARD) {
        // startRow itself is skipped. With 10 rows and nothing selected the search window passes
        // 10, the loop starts at 11 and finds nothing, and its retry from -1 begins at row 0.
        for (int row = std::max(startRow + 1, 0); row < rows; ++row) {
            if (RowMatches(row, keyword, ignoreCase, wholeCell)) {
                SelectRowToTop(row);
                return 1;
            }
        }
    } else {
        // Passing rowCount() starts at the last row, and the clamp keeps larger values inside the
        // grid.
        for (int row = std::min(startRow - 1, rows - 1); row >= 0; --row) {
            if (RowMatches(row, keyword, ignoreCase, wholeCell)) {
                SelectRowToTop(row);
                return 1;
            }
        }
    }
    return 0;
}

// Header texts are not included. Missing cells become empty strings, so each row has columnCount()
// entries.
QList<QStringList> CMyGridCtrl::DataRowTexts() const {
    QList<QStringList> rows;
    rows.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        cells.reserve(columnCount());
        for (int column = 0; column < columnCount(); ++column)
            cells.append(CellText(row, column));
        rows.append(cells);
    }
    return rows;
}

bool CMyGridCtrl::ExportCsvTo(const QString& path) const {
    // Whole or not at all, and never through a symlink standing at the path.
    return ReplaceFileContents(path, FormatCsv(DataRowTexts()));
}

void CMyGridCtrl::ExportCsv() {
    const QString path = ChooseExportFile();
    if (path.isEmpty())
        return;
    // Any failure ends the export without a message, as a cancel does.
    ExportCsvTo(path);
}

// A chooser that has been set replaces the dialog entirely. An empty result means cancelled.
QString CMyGridCtrl::ChooseExportFile() {
    if (exportFileChooser_)
        return exportFileChooser_();
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(tr("导出后，自行调整列宽(*.csv)"));
    // A name typed without an extension gets one: "list" becomes "list.csv".
    dialog.setDefaultSuffix(u"csv"_s);
    if (!exportFolder_.trimmed().isEmpty())
        dialog.setDirectory(exportFolder_.trimmed());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void CMyGridCtrl::ShowMessage(const QString& text) {
    if (messageHandler_) {
        messageHandler_(text);
        return;
    }
    ShowMessageBox(window(), text);
}

// Passing an empty function brings the message box back.
void CMyGridCtrl::SetMessageHandler(std::function<void(const QString&)> handler) {
    messageHandler_ = std::move(handler);
}

void CMyGridCtrl::SetExportFolder(const QString& folder) {
    exportFolder_ = folder;
}

void CMyGridCtrl::SetExportFileChooser(std::function<QString()> chooser) {
    exportFileChooser_ = std::move(chooser);
}
