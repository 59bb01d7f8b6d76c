// The album grid control: a table of text and picture cells whose selection is
// the download set. Data rows are counted from 0; in list mode the header row
// (the one fixed row) is the table's own header above them, so a data row r is
// row r + FixedRowCount() of the grid as the user counts it.
#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTableWidget>

#include <functional>

enum : int {
    FIND_BACKWARD = 0,
    FIND_FORWARD = 1,
};

class CMyGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CMyGridCtrl(QWidget* parent = nullptr);

    // fixedRows 1 gives the header row; rows counts it. In list mode a click
    // selects whole rows. Clears the selection and the sort column.
    void InitLayout(int fixedRows, int rows, int columns, bool listMode);
    // Removes every row and column with the selection, focus cell and widths.
    void DeleteAllItems();
    int FixedRowCount() const { return fixedRows_; }
    bool IsListMode() const { return listMode_; }
    // Keeps the first count data rows (0 leaves only the header).
    void SetDataRowCount(int count);
    // Appends an empty data row and returns its index.
    int AppendRow();

    void SetHeaderText(int column, const QString& text);
    void SetCellText(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    void SetCellToolTip(int row, int column, const QString& text);
    // The album index of a cell; 0 for a cell without data.
    void SetCellData(int row, int column, int data);
    int CellData(int row, int column) const;
    void SetCellImage(int row, int column, const QPixmap& picture);
    void SetPictureAboveCaption(int row, int column, bool above);
    bool IsCellSelected(int row, int column) const;

    void AutoSizeRows();
    void SelectAllCells();
    void ClearSelectionAndFocus();
    // Selects that row alone and scrolls it to the top of the view.
    void SelectRowToTop(int row);
    // On: at most one row is selected at a time (the search window).
    void SetSingleRowSelection(bool single);
    bool SingleRowSelection() const;

    // What a click on a header cell does: sorts the data rows by that column
    // (ascending, or descending when the same column was last sorted
    // ascending; column 0 is not sorted), then renumbers column 0.
    void SortOnHeaderClick(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }

    // The paint guard of the close handler and the relayout.
    void SetRedraw(bool allow);
    bool IsRedrawAllowed() const { return allowDraw_; }

    // Searches data rows after (FIND_FORWARD) or before (FIND_BACKWARD) the
    // start row, every column of a row in turn, and selects the first row that
    // matches. Ignoring case lower-cases the keyword in place (A-Z only).
    // 1 when a row was found or the keyword was empty (after telling the
    // user), 0 when nothing matched.
    int FindText(int startRow, QString& keyword, int direction, bool ignoreCase, bool wholeCell);

    // Asks for a file and writes the data rows there as comma-separated text.
    void ExportCsv();
    bool ExportCsvTo(const QString& path) const;
    QList<QStringList> DataRowTexts() const;

    // Stand-ins for the message box and the save-file dialog (tests).
    void SetMessageHandler(std::function<void(const QString&)> handler);
    void SetExportFileChooser(std::function<QString()> chooser);
    // Where the export's save dialog starts: the current save folder.
    void SetExportFolder(const QString& folder);
    const QString& ExportFolder() const { return exportFolder_; }

protected:
    // Tab and Ctrl+Tab leave the grid (the arrow keys move inside it), and the
    // grid shows a focus frame while it has the keyboard, rows or not.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QTableWidgetItem* CellItem(int row, int column);
    void ShowMessage(const QString& text);
    QString ChooseExportFile();
    bool RowMatches(int row, const QString& keyword, bool ignoreCase, bool wholeCell) const;
    void RenumberRows();
    void ClearSortColumn();
    void ShowSortMarker();

    int fixedRows_ = 0;
    bool listMode_ = false;
    bool allowDraw_ = true;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    std::function<void(const QString&)> messageHandler_;
    std::function<QString()> exportFileChooser_;
    QString exportFolder_;
};
