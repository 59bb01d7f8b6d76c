// The album grid and its find window in English.
#include "GridTestSupport.h"
#include "ScopedEnglishInterface.h"

#include "grid/DlgFind.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Checks the album grid and its find window with an English interface in force for the length of
// each test. The base fixture builds the grid, and this one adds the language scope. Both tests
// first assert that the translation was installed and only then call MakeGrid. One test follows
// cell texts, remarks and sorting; the other measures the find window's controls in both of its
// modes.
class GridInEnglish : public AlbumGridFixture {
protected:
    // Built after the base fixture's members and before the test body, so the grid is made and
    // filled with English in force.
    const testsupport::CScopedEnglishInterface english_;
};

TEST_F(GridInEnglish, HeadersStatusCellsAndRemarksAreEnglish) {
    ASSERT_TRUE(english_.Installed());
    // The fields are name, picture count, flags, cover and rating. Flags 1, 2 and 4 give the
    // remarks Protected, Private and Friends only below, and the -1 count of row 0 gives N/A.
    CAlbumGrid& albumGrid = MakeGrid({{u"a"_s, -1, 0, {}, 1},
                                      {u"b"_s, 3, 1, {}, 2},
                                      {u"c"_s, 3, 2},
                                      {u"d"_s, 3, 4},
                                      {u"e"_s, 3, 0},
                                      {u"f"_s, 3, 4}});
    const QStringList headers{u"No."_s, u"Name"_s, u"Count"_s, u"Remark"_s};
    for (int column = 0; column < headers.size(); ++column)
        EXPECT_EQ(Grid().horizontalHeaderItem(column)->text(), headers.at(column));
    EXPECT_EQ(Grid().CellText(0, 2), u"N/A"_s);

    // English failure reasons get about twice the letters of Chinese ones.
    albumGrid.ShowAlbumFailure(3, u"Timed out: no answer in 30 s"_s);
    albumGrid.ShowAlbumFailure(4, u"Connection refused by the server"_s);
    // A failure replaces the flag remark: row 3 has flag 4 yet reads Timed out, the part before
    // the colon. Row 4 has no colon and keeps 15 characters plus the ellipsis.
    const QStringList remarks{QString(),      u"Protected"_s,        u"Private"_s,
                              u"Timed out"_s, u"Connection refu…"_s, u"Friends only"_s};
    for (int row = 0; row < remarks.size(); ++row)
        EXPECT_EQ(Grid().CellText(row, 3), remarks.at(row)) << row;

    // The rating link's arrow is how the next click knows the direction.
    QSignalSpy linkTexts(&albumGrid, &CAlbumGrid::SortLinkTextChanged);
    // The ratings are 1 for a, 2 for b and 0 for the rest, so b comes first after one click and
    // last after two.
    albumGrid.SortLinkClicked(SORT_LINK_RATING);
    EXPECT_EQ(ShownNames().first(), u"b"_s);
    albumGrid.SortLinkClicked(SORT_LINK_RATING);
    EXPECT_EQ(ShownNames().last(), u"b"_s);
    ASSERT_EQ(linkTexts.size(), 2);
    EXPECT_EQ(linkTexts.at(0).at(1).toString(), u"<a>Likes↑</a>"_s);
    EXPECT_EQ(linkTexts.at(1).at(1).toString(), u"<a>Likes↓</a>"_s);
}

TEST_F(GridInEnglish, TheFindWindowShowsEveryTextWhole) {
    ASSERT_TRUE(english_.Installed());
    MakeGrid({{u"a"_s}});
    grid_->Find();
    CDlgFind* search = grid_->SearchWindow();
    ASSERT_NE(search, nullptr);
    for (const int mode : {CDlgFind::SEARCH_MODE, CDlgFind::FILTER_MODE}) {
        search->SetMode(mode);
        QStringList texts;
        for (const QWidget* control : search->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            const auto* label = qobject_cast<const QLabel*>(control);
            // isHidden is true only for a control hidden in its own right, so the check does not
            // depend on the window being on screen.
            if ((!button && !label) || control->isHidden())
                continue;
            const QString text = button ? button->text() : label->text();
            texts.append(text);
            // A push button's size hint has a floor of its own that the
            // template never met; its text itself must fit.
            const int needed = qobject_cast<const QPushButton*>(control)
                                   ? control->fontMetrics().horizontalAdvance(text) + 4
                                   : control->sizeHint().width();
            EXPECT_GE(control->width(), needed) << text.toStdString();
            EXPECT_LE(control->geometry().right(), search->width()) << text.toStdString();
        }
        // Sorting makes the comparison independent of the order of the child widgets; × has a
        // higher code than the Latin letters and ends up last.
        texts.sort();
        EXPECT_EQ(texts, mode == CDlgFind::SEARCH_MODE
                             ? (QStringList{u"Find album"_s, u"Keyword:"_s, u"Match case"_s,
                                            u"Next"_s, u"Previous"_s, u"Whole cell"_s, u"×"_s})
                             : (QStringList{u"Filter"_s, u"Find album"_s, u"Keyword:"_s, u"×"_s}));
    }
}

} // namespace
