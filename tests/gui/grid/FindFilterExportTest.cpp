/*
 * Tests the keyword search, the list filter and the CSV export, partly through the dialogs' own
 * widgets and partly by calling the grid directly. A search reports its hit by selecting the row,
 * so the tests read the selection to see what was found. The fixture answers in place of the user:
 * filterAnswer_ is the filter keyword and exportFile_ the target path, and leaving either one
 * empty means the dialog was cancelled. Exported files are compared byte for byte, because
 * encoding, escaping and line ends are all part of the result.
 */
#include "GridTestSupport.h"

#include "TestSupport.h"
#include "grid/DlgFind.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class FindFilterExport : public AlbumGridFixture {
protected:
    // The grid keeps the search window after it is closed, so a later call returns the same
    // object.
    CDlgFind& OpenSearch() {
        grid_->Find();
        CDlgFind* search = grid_->SearchWindow();
        EXPECT_NE(search, nullptr);
        return *search;
    }

    // The widget is found by its object name, and findChild returns null for a name that does not
    // exist, so the names used in the tests must match the dialog's.
    static void Press(CDlgFind& dialog, const char* button) {
        dialog.findChild<QPushButton*>(QLatin1StringView(button))->click();
    }

    static void Type(CDlgFind& dialog, const QString& keyword) {
        dialog.findChild<QLineEdit*>(u"edit1639"_s)->setText(keyword);
    }

    // The selected data rows, top to bottom.
    QList<int> SelectedRows() const {
        QList<int> rows;
        for (int row = 0; row < Grid().rowCount(); ++row) {
            // Column 0 stands for the whole row, which is enough while the search selects entire
            // rows.
            if (Grid().IsCellSelected(row, 0))
                rows.append(row);
        }
        return rows;
    }

    QString ExportPath() const { return startupDir_.filePath(u"export.csv"_s); }
};

TEST_F(FindFilterExport, SearchWrapsAroundInBothDirections) {
    MakeGrid({{u"apple"_s}, {u"banana"_s}, {u"apple pie"_s}});
    CDlgFind& search = OpenSearch();
    EXPECT_TRUE(Grid().SingleRowSelection());
    // The blanks around the keyword are trimmed before the search; with them, neither "apple" in
    // row 0 nor "apple pie" in row 2 would match.
    Type(search, u" apple "_s);

    Press(search, "button1006"); // nothing selected: from the top
    EXPECT_EQ(SelectedRows(), QList<int>{0});
    Press(search, "button1006");
    EXPECT_EQ(SelectedRows(), QList<int>{2});
    // The search goes on after the selected row 2, reaches the end and starts again at row 0.
    Press(search, "button1006");
    EXPECT_EQ(SelectedRows(), QList<int>{0});

    Press(search, "button1701"); // from the first match back to the last
    EXPECT_EQ(SelectedRows(), QList<int>{2});
    Press(search, "button1701");
    EXPECT_EQ(SelectedRows(), QList<int>{0});

    Grid().ClearSelectionAndFocus(); // nothing selected: from the bottom
    Press(search, "button1701");
    EXPECT_EQ(SelectedRows(), QList<int>{2});

    Press(search, "button1699");
    EXPECT_FALSE(search.isVisible());
    // Opening the search limits the grid to one selected row, and closing the window lifts that
    // limit again.
    EXPECT_FALSE(Grid().SingleRowSelection());
    EXPECT_EQ(&OpenSearch(), &search); // the same window comes back
}

TEST_F(FindFilterExport, CaseWholeCellAndSerialMatching) {
    // Row 0 holds 12 as a padded count and row 1 as a name, which separates partial from
    // whole-cell matching. "xabcx" and "ÄBC" do the same for case: ignoring case turns ABC into
    // abc and finds row 2, while Ä stays as it is and äbc finds nothing.
    MakeGrid({{u"x"_s, 12}, {u"12"_s, 5}, {u"xabcx"_s, 1}, {u"ÄBC"_s, 1}});
    struct {
        const char16_t* keyword;
        bool ignoreCase;
        bool wholeCell;
        int foundRow; // -1: not found
    } cases[] = {
        {u"12", false, false, 0}, // the count cell "  12"
        {u"12", false, true, 1},  // only the name that is exactly 12
        {u"ABC", true, false, 2},   {u"ABC", false, false, -1},
        {u"äbc", true, false, -1}, // only A-Z are lowered
        {u"0001", false, false, 0}, {u"0001", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.keyword).toStdString() + (c.wholeCell ? " whole" : "") +
                     (c.ignoreCase ? " nocase" : ""));
        // A selection left by the previous case would otherwise be taken for a hit when nothing is
        // found.
        Grid().ClearSelectionAndFocus();
        QString keyword = QString::fromUtf16(c.keyword);
        // Starting at -1 makes row 0 the first row examined. The keyword is passed as a variable
        // of its own because the call may change it.
        const int found = Grid().FindText(-1, keyword, FIND_FORWARD, c.ignoreCase, c.wholeCell);
        EXPECT_EQ(found, c.foundRow >= 0 ? 1 : 0);
        EXPECT_EQ(SelectedRows(), c.foundRow >= 0 ? QList<int>{c.foundRow} : QList<int>{});
    }
    QString keyword = u"ABC"_s;
    Grid().FindText(-1, keyword, FIND_FORWARD, true, false);
    EXPECT_EQ(keyword, u"abc"_s); // lowered in place
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(FindFilterExport, EmptyKeywordIsReportedOnceWithoutSearching) {
    MakeGrid({{u"a"_s}});
    CDlgFind& search = OpenSearch();
    Type(search, u"   "_s);
    Press(search, "button1006");
    EXPECT_EQ(messages_, QStringList{u"关键字不能为空"_s});
    EXPECT_TRUE(SelectedRows().isEmpty());
}

TEST_F(FindFilterExport, FilterPromptAcceptsTheTrimmedKeyword) {
    CDlgFind prompt;
    prompt.SetMode(CDlgFind::FILTER_MODE);
    EXPECT_TRUE(prompt.findChild<QPushButton*>(u"button1701"_s)->isHidden());
    EXPECT_TRUE(prompt.findChild<QCheckBox*>(u"check1033"_s)->isHidden());
    auto* accept = prompt.findChild<QPushButton*>(u"button1006"_s);
    EXPECT_EQ(accept->text(), u"筛选"_s);
    // open() returns at once, unlike exec(), so the test can go on to type and click.
    prompt.open();
    Type(prompt, u"  cat "_s);
    accept->click();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Keyword(), u"cat"_s);
}

TEST_F(FindFilterExport, BorderlessWindowIsDraggedFromItsSurface) {
    CDlgFind window;
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    window.move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    const QPoint grip(window.width() / 2, window.height() - 3); // below the buttons
    QTest::mousePress(&window, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&window, grip + QPoint(40, 30));
    // The point is relative to the window, which has already moved, so on screen it lies another
    // 40 by 30 pixels further on. The position checked next shows that the release does not move
    // the window again.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, grip + QPoint(40, 30));
    EXPECT_EQ(window.pos(), before + QPoint(40, 30));
}

TEST_F(FindFilterExport, FilterIsCaseSensitiveAndAppliesToOneRebuild) {
    CAlbumGrid& albumGrid = MakeGrid({{u"Cat"_s}, {u"cathy"_s}, {u"dog"_s}});
    filterAnswer_ = u"cat"_s;
    albumGrid.Filter();
    EXPECT_EQ(ShownNames(), QStringList{u"cathy"_s});
    EXPECT_EQ(Grid().CellText(0, 0), u"0001"_s);
    // The serial counts the rows shown and starts at 0001, while the data still points to album 1,
    // so a filtered row leads to the right album.
    EXPECT_EQ(Grid().CellData(0, 0), 1);

    albumGrid.ApplyFilter(u"bird"_s);
    // A keyword without a match leaves no rows but keeps the list header.
    EXPECT_EQ(Grid().rowCount(), 0);
    EXPECT_FALSE(Grid().horizontalHeader()->isHidden());

    filterAnswer_.reset(); // cancelled: nothing changes
    albumGrid.Filter();
    EXPECT_EQ(Grid().rowCount(), 0);

    albumGrid.SortLinkClicked(SORT_LINK_POSITION); // a later rebuild shows all again
    EXPECT_EQ(ShownNames(), (QStringList{u"Cat"_s, u"cathy"_s, u"dog"_s}));

    SwitchAndWait(true); // the picture layout does not filter
    albumGrid.ApplyFilter(u"cat"_s);
    EXPECT_EQ(Grid().CellText(0, 0), u"1.Cat"_s);
    EXPECT_EQ(Grid().CellText(0, 2), u"3.dog"_s);
}

TEST_F(FindFilterExport, ExportOfTheHeaderOnlyGridWritesAnEmptyFile) {
    CAlbumGrid& albumGrid = MakeGrid();
    // The old content makes the size check meaningful: the export has to truncate an existing file
    // even when there are no rows.
    ASSERT_TRUE(testsupport::WriteAll(ExportPath(), "old content"));
    exportFile_ = ExportPath();
    albumGrid.ExportCsv();
    EXPECT_TRUE(QFileInfo::exists(ExportPath()));
    EXPECT_EQ(QFileInfo(ExportPath()).size(), 0);
}

TEST_F(FindFilterExport, ExportWritesEveryRowWithItsHiddenColumnsInGbk) {
    CAlbumGrid& albumGrid = MakeGrid({{u"名,it's"_s, 5, 2}, {u"b"_s, -1, 0}});
    exportFile_ = ExportPath();
    albumGrid.ExportCsv();
    // Each of the six cells is followed by a comma, the last one too. In the first row the
    // remark's comma and those of the two hidden columns make three; in the second the remark is
    // empty as well, which makes four after the count. Text outside ASCII is given as GBK bytes.
    const QByteArray expected = "0001,"_ba + QByteArray::fromHex("c3fb") + "','its,   5,"_ba +
                                QByteArray::fromHex("cbbdc3dccfe0b2e1") + ",,,\r\n"_ba +
                                "0002,b,"_ba + QByteArray::fromHex("ceb4d6aa") + ",,,,\r\n"_ba;
    EXPECT_EQ(testsupport::ReadAll(ExportPath()), expected);

    exportFile_.clear(); // a cancelled dialog writes nothing
    // The earlier export has to go first, or its file would still be found after the cancelled
    // one.
    ASSERT_TRUE(QFile::remove(ExportPath()));
    albumGrid.ExportCsv();
    EXPECT_FALSE(QFileInfo::exists(ExportPath()));
}

TEST_F(FindFilterExport, ExportEscapesCommaApostropheAndDoubleQuote) {
    // Album names never hold a double quote (they are file names), so the
    // cell is written straight into the control.
    CMyGridCtrl grid;
    grid.InitLayout(1, 1, 6, true);
    const int row = grid.AppendRow();
    grid.SetCellText(row, 0, u"0001"_s);
    grid.SetCellText(row, 1, u"a,b'c\"d"_s);
    ASSERT_TRUE(grid.ExportCsvTo(ExportPath()));
    // A comma is written as ',' with an apostrophe on both sides, an apostrophe in the text is
    // dropped and a double quote is doubled, so a,b'c"d becomes a','bc""d. Five commas follow: one
    // for this cell and four for the empty ones.
    EXPECT_EQ(testsupport::ReadAll(ExportPath()), "0001,a','bc\"\"d,,,,,\r\n"_ba);
}

} // namespace
