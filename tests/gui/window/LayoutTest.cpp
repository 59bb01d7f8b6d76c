// The main window as laid out from its template: every text fits its control
// and no two controls of a row cover each other.
#include "WindowFixture.h"

#include "window/ControlIds.h"
#include "window/RowFit.h"

#include "DialogUnits.h"

#include <QPushButton>

namespace windowtest {
namespace {

using WindowLayoutTest = WindowTest;

constexpr int kButtonMargin = 6; // the frame and padding on each side of a button's text
constexpr int kHeightSlack = 2;  // a style's hint may ask for a focus margin beyond the text

TEST_F(WindowLayoutTest, TextsFitAndControlsDoNotOverlap) {
    StartReadyWindow();
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("ctl1003"))->geometry(),
              DialogRect(window->font(), 6, 60, 459, 231));
    QList<int> shown;
    for (int id : {1009, 1006, 1002, 1001, 1004, 1005, 1000, 1007, 1008, 1012, 1014, 1034, 1036,
                   1037, 1031, 1032}) {
        QWidget* control = window->Control(id);
        ASSERT_FALSE(control->isHidden()) << id;
        shown << id;
        // A push button's own hint asks for a minimum width beyond its text.
        const auto* button = qobject_cast<QPushButton*>(control);
        const int neededWidth =
            button ? button->fontMetrics().horizontalAdvance(button->text()) + 2 * kButtonMargin
                   : control->sizeHint().width();
        EXPECT_LE(neededWidth, control->width()) << id;
        EXPECT_LE(control->sizeHint().height(), control->height() + kHeightSlack) << id;
    }
    // The label before the save path.
    const QWidget* label = window->findChild<QWidget*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->sizeHint().width(), label->width());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(window->Control(shown.at(i))
                             ->geometry()
                             .intersects(window->Control(shown.at(j))->geometry()))
                << shown.at(i) << " and " << shown.at(j);
        }
    }
}

// x from, x to (inclusive), as the rows are read: left to right.
QRect Span(int left, int right) {
    return QRect(QPoint(left, 0), QPoint(right, 9));
}

TEST(RowFitTest, ARowThatFitsStaysAndOneThatDoesNotIsLaidOutFromTheRight) {
    // Placed as the template says, every text fits.
    const QList<ST_ROWCONTROL> fitting = {{Span(100, 109), Span(100, 109), 10},
                                          {Span(115, 124), Span(115, 124), 8}};
    EXPECT_TRUE(RowFits(fitting));
    EXPECT_EQ(FitRowFromRight(fitting, false), (QList<QRect>{Span(100, 109), Span(115, 124)}));

    // The right control needs 15: it grows to the left and pushes its
    // neighbour along, the template's gap of 5 kept.
    const QList<ST_ROWCONTROL> links = {{Span(100, 109), Span(100, 109), 10},
                                        {Span(115, 124), Span(115, 124), 15}};
    EXPECT_FALSE(RowFits(links));
    EXPECT_EQ(FitRowFromRight(links, false), (QList<QRect>{Span(95, 104), Span(110, 124)}));

    // A control grown over its neighbour (a check box) is a row that does not fit.
    const QList<ST_ROWCONTROL> covered = {{Span(100, 109), Span(100, 109), 10},
                                          {Span(105, 124), Span(115, 124), 20}};
    EXPECT_FALSE(RowFits(covered));
    EXPECT_EQ(FitRowFromRight(covered, false), (QList<QRect>{Span(90, 99), Span(105, 124)}));

    // A box first in the row keeps its left edge and gives up the room.
    const QList<ST_ROWCONTROL> buttons = {{Span(0, 99), Span(0, 99), 0},
                                          {Span(103, 139), Span(103, 139), 50}};
    EXPECT_FALSE(RowFits(buttons));
    EXPECT_EQ(FitRowFromRight(buttons, true), (QList<QRect>{Span(0, 86), Span(90, 139)}));
}

TEST(DialogUnitsTest, FourHorizontalUnitsAreOneAverageCharacter) {
    const QFont font;
    const ST_DIALOGBASEUNITS units = DialogBaseUnits(font);
    EXPECT_GT(units.charWidth, 0);
    EXPECT_EQ(DialogRect(font, 4, 8, 40, 16),
              QRect(units.charWidth, units.charHeight, units.charWidth * 10, units.charHeight * 2));
}

} // namespace
} // namespace windowtest
