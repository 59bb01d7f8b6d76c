/*
 * Fills the album grid and reads back its cell text, cell data, column layout and selection, in
 * the list layout and in the picture layout. Each test starts with MakeGrid, may change layout
 * with SwitchAndWait, and then inspects the control through Grid(). The data stored in a list
 * row's first cell or in a picture cell is an index into albums_, which is how a row still finds
 * its album after a header sort has moved it. Header clicks reorder rows only, while the sort
 * links reorder albums_ and rebuild the rows.
 */
#include "GridTestSupport.h"

#include "grid/GridCellDelegate.h"

#include <QHeaderView>
#include <QSignalSpy>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using AlbumGridLayout = AlbumGridFixture;

TEST_F(AlbumGridLayout, EmptyListShowsTheHeaderOnlyAndTheEmptyPictureLayoutNothing) {
    MakeGrid();
    CMyGridCtrl& grid = Grid();
    EXPECT_EQ(grid.rowCount(), 0);
    ASSERT_EQ(grid.columnCount(), 6);
    EXPECT_FALSE(grid.horizontalHeader()->isHidden());
    const QStringList headers{u"序号"_s, u"名称"_s, u"数量"_s, u"备注"_s, QString(), QString()};
    // Only the four visible columns have an expected width, so the loop below reads this array for
    // columns 0 to 3 and checks columns 4 and 5 just for being hidden.
    const int widths[] = {50, 575, 50, 100};
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(column);
        const QTableWidgetItem* header = grid.horizontalHeaderItem(column);
        EXPECT_EQ(header ? header->text() : QString(), headers.at(column));
        EXPECT_EQ(grid.isColumnHidden(column), column >= 4);
        if (column < 4) {
            EXPECT_EQ(grid.columnWidth(column), widths[column]);
        }
    }

    SwitchAndWait(true);
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.columnCount(), 6);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid_->ChosenAlbums().isEmpty());
}

TEST_F(AlbumGridLayout, ListRowsShowSerialNameCountAndRemark) {
    // The list mixes known and unknown counts with several values of the third field. OR-ing the
    // int32 minimum with 5 gives 0x80000005, a negative number whose low bits are 5.
    MakeGrid({
        {u"unknown"_s, -1, 0},
        {u"five"_s, 5, 0},
        {u"negative"_s, 7, std::numeric_limits<std::int32_t>::min() | 5},
        {u"three"_s, 12345, 3},
        {u"six"_s, 0, 6},
        {u"four"_s, 0, 4},
    });
    // A count is right-aligned to four characters, so 5 becomes three blanks and a 5, while 12345
    // is longer and is shown whole; -1 becomes a word. In the remark column 0 gives an empty text,
    // and 3, 4 and 6 give fixed texts. 0x80000005 gives eight hex digits without its top bit.
    const QStringList expected[] = {
        {u"0001"_s, u"unknown"_s, u"未知"_s, QString()},
        {u"0002"_s, u"five"_s, u"   5"_s, QString()},
        {u"0003"_s, u"negative"_s, u"   7"_s, u"00000005"_s},
        {u"0004"_s, u"three"_s, u"12345"_s, u"加密相册"_s},
        {u"0005"_s, u"six"_s, u"   0"_s, u"私密相册"_s},
        {u"0006"_s, u"four"_s, u"   0"_s, u"好友可见"_s},
    };
    ASSERT_EQ(Grid().rowCount(), 6);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(Grid().CellText(row, column), expected[row].at(column));
        EXPECT_EQ(Grid().CellText(row, 4), QString());
        // No sort has happened yet, so the album index in the first cell equals the row number.
        EXPECT_EQ(Grid().CellData(row, 0), row);
    }
}

TEST_F(AlbumGridLayout, LongNamesAreCutInTheGridAndInTheAlbumRowAndStayUnique) {
    const QString base(80, u'n');
    MakeGrid({{base + u'a'}, {base + u'b'}, {u"short"_s}});
    EXPECT_EQ(Grid().CellText(0, 1), base);
    EXPECT_EQ(albums_.At(0).albumName, base);
    // The same first 80 characters would put two albums into one folder.
    const QString second = albums_.At(1).albumName;
    // The suffix has to fit inside the 80 characters: 76 characters of the name and the four of "
    // (1)" make 80 again.
    EXPECT_EQ(second, base.left(76) + u" (1)"_s);
    EXPECT_EQ(Grid().CellText(1, 1), second);
    EXPECT_EQ(albums_.At(2).albumName, u"short"_s);
}

TEST_F(AlbumGridLayout, SevenAlbumsMakeTwoPictureRowsWithFiveEmptyCells) {
    QList<ST_TESTALBUM> albums;
    for (int i = 0; i < 7; ++i)
        albums.append({u"album%1"_s.arg(i)});
    MakeGrid(albums);
    SwitchAndWait(true);
    CMyGridCtrl& grid = Grid();
    ASSERT_EQ(grid.rowCount(), 2);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(grid.columnWidth(column), 129);
    EXPECT_EQ(grid.CellText(0, 0), u"1.album0"_s);
    EXPECT_EQ(grid.CellText(0, 5), u"6.album5"_s);
    EXPECT_EQ(grid.CellText(1, 0), u"7.album6"_s);
    // Cells are filled row by row, six to a row, so album 6 lands in row 6 / 6 = 1, column 6 % 6 =
    // 0. Its caption counts from one and starts with 7.
    EXPECT_EQ(grid.CellData(1, 0), 6);
    EXPECT_TRUE(grid.item(1, 0)->data(CELL_PICTURE_ABOVE_ROLE).toBool());
    for (int column = 1; column < 6; ++column) {
        EXPECT_EQ(grid.CellText(1, column), QString());
        // An empty cell reads 0, the same number as the first album's index, so the data alone
        // cannot tell whether a cell holds an album.
        EXPECT_EQ(grid.CellData(1, column), 0);
    }
    // Back to the list: every album again, in a fresh header layout.
    SwitchAndWait(false);
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.CellText(6, 0), u"0007"_s);
}

TEST_F(AlbumGridLayout, HeaderClickSortsByTextThenReversesAndRenumbers) {
    CAlbumGrid& albumGrid = MakeGrid({{u"a"_s, 5}, {u"b"_s, 12}, {u"c"_s, -1}, {u"d"_s, 3}});
    albumGrid.show();
    CMyGridCtrl& grid = Grid();
    auto clickHeader = [&](int column) {
        QHeaderView* header = grid.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    auto dataColumn = [&] {
        QList<int> albums;
        for (int row = 0; row < grid.rowCount(); ++row)
            albums.append(grid.CellData(row, 0));
        return albums;
    };
    // The serials stay in this order after each sort because they belong to the row position,
    // whereas the cell data travels with the album.
    const QStringList serials{u"0001"_s, u"0002"_s, u"0003"_s, u"0004"_s};
    auto serialColumn = [&] {
        QStringList texts;
        for (int row = 0; row < grid.rowCount(); ++row)
            texts.append(grid.CellText(row, 0));
        return texts;
    };

    // "   3" < "   5" < "  12" < "未知": the counts sort as numbers.
    clickHeader(2);
    EXPECT_EQ(dataColumn(), (QList<int>{3, 0, 1, 2}));
    EXPECT_EQ(serialColumn(), serials);
    clickHeader(2);
    EXPECT_EQ(dataColumn(), (QList<int>{2, 1, 0, 3}));
    EXPECT_EQ(serialColumn(), serials);
    clickHeader(0);
    // The serials were renumbered after the previous sort and already ascend, so a first click on
    // their column leaves the rows where they are.
    EXPECT_EQ(dataColumn(), (QList<int>{2, 1, 0, 3}));
    EXPECT_EQ(serialColumn(), serials);
    // The album list itself keeps its order.
    EXPECT_EQ(albums_.At(0).albumName, u"a"_s);

    // A new row changes the sorted column: the next click starts ascending again.
    clickHeader(1);
    clickHeader(1);
    EXPECT_EQ(ShownNames(), (QStringList{u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
    // The album must be in albums_ before AddAlbumRow(4), which takes its index there.
    AddAlbums({{u"e"_s}});
    albumGrid.AddAlbumRow(4);
    clickHeader(1);
    EXPECT_EQ(ShownNames(), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));
}

TEST_F(AlbumGridLayout, ListSelectionIsReadTopToBottomThroughCellData) {
    CAlbumGrid& albumGrid = MakeGrid({{u"b"_s}, {u"a"_s}, {u"c"_s}});
    QSignalSpy chosenSignals(&albumGrid, &CAlbumGrid::ChosenAlbumsChanged);
    Grid().SortOnHeaderClick(1); // rows: a(1), b(0), c(2)
    Grid().selectRow(0);
    // Row 0 shows "a", which is album 1, so the result is the album index and not the row number.
    EXPECT_EQ(albumGrid.ChosenAlbums(), QList<int>{1});
    ASSERT_FALSE(chosenSignals.isEmpty());
    EXPECT_EQ(chosenSignals.last().at(0).value<QList<int>>(), QList<int>{1});

    albumGrid.SelectAllAlbums(true);
    // The order follows the rows on screen, giving 1, 0, 2 and not ascending indexes.
    EXPECT_EQ(albumGrid.ChosenAlbums(), (QList<int>{1, 0, 2}));
    albumGrid.SelectAllAlbums(false);
    EXPECT_TRUE(albumGrid.ChosenAlbums().isEmpty());
    EXPECT_TRUE(chosenSignals.last().at(0).value<QList<int>>().isEmpty());
}

TEST_F(AlbumGridLayout, PictureSelectionTakesAlbumCellsOnlyRowByRow) {
    QList<ST_TESTALBUM> albums;
    for (int i = 0; i < 7; ++i)
        albums.append({u"album%1"_s.arg(i)});
    CAlbumGrid& albumGrid = MakeGrid(albums);
    SwitchAndWait(true);
    CMyGridCtrl& grid = Grid();
    auto select = [&](int row, int column) {
        // The Select flag adds the cell to what is already selected, so several calls build up one
        // selection.
        grid.selectionModel()->select(grid.model()->index(row, column),
                                      QItemSelectionModel::Select);
    };
    select(1, 0);
    select(0, 1);
    // The lower cell was selected first, yet album 1 in row 0 comes before album 6 in row 1: cells
    // are read by position, not by order of selection.
    EXPECT_EQ(albumGrid.ChosenAlbums(), (QList<int>{1, 6}));

    // The empty cells after the last album hold no album (their data reads 0).
    albumGrid.SelectAllAlbums(false);
    for (int column = 1; column < 6; ++column)
        select(1, column);
    EXPECT_TRUE(albumGrid.ChosenAlbums().isEmpty());

    albumGrid.SelectAllAlbums(true);
    // Selecting everything covers twelve cells, but the five without an album add no extra zeros
    // to the list.
    EXPECT_EQ(albumGrid.ChosenAlbums(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(AlbumGridLayout, SortLinksReorderTheAlbumListAndRebuildTheRows) {
    CAlbumGrid& albumGrid =
        MakeGrid({{u"five"_s, 0, 0, {}, 5}, {u"one"_s, 0, 0, {}, 1}, {u"nine"_s, 0, 0, {}, 9}});
    QSignalSpy linkTexts(&albumGrid, &CAlbumGrid::SortLinkTextChanged);

    albumGrid.SortLinkClicked(SORT_LINK_RATING);
    // The first click on the rating link puts the highest value first: 9, 5, 1. The second click
    // turns that round, and the arrow in the link text changes with it.
    EXPECT_EQ(ShownNames(), (QStringList{u"nine"_s, u"five"_s, u"one"_s}));
    EXPECT_EQ(albums_.At(0).albumName, u"nine"_s);
    ASSERT_EQ(linkTexts.size(), 1);
    EXPECT_EQ(linkTexts.last().at(0).toInt(), SORT_LINK_RATING);
    EXPECT_EQ(linkTexts.last().at(1).toString(), u"<a>好评↑</a>"_s);

    albumGrid.SortLinkClicked(SORT_LINK_RATING);
    EXPECT_EQ(ShownNames(), (QStringList{u"one"_s, u"five"_s, u"nine"_s}));
    EXPECT_EQ(linkTexts.last().at(1).toString(), u"<a>好评↓</a>"_s);

    albumGrid.SortLinkClicked(SORT_LINK_UNUSED);
    EXPECT_EQ(ShownNames(), (QStringList{u"one"_s, u"five"_s, u"nine"_s}));

    albumGrid.SortLinkClicked(SORT_LINK_POSITION);
    // The position link brings back the order in which the albums were given to MakeGrid, although
    // albums_ itself was reordered twice before.
    EXPECT_EQ(ShownNames(), (QStringList{u"five"_s, u"one"_s, u"nine"_s}));
    EXPECT_EQ(Grid().CellText(2, 0), u"0003"_s);
    EXPECT_EQ(Grid().CellData(2, 0), 2);
    // Still two: neither the unused link nor the position link announces a new text.
    EXPECT_EQ(linkTexts.size(), 2);
}

} // namespace
