// The main window as laid out from its template: every text fits its control
// and no two controls of a row cover each other.
#include "WindowFixture.h"

#include "window/ControlIds.h"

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

TEST(DialogUnitsTest, FourHorizontalUnitsAreOneAverageCharacter) {
    const QFont font;
    const ST_DIALOGBASEUNITS units = DialogBaseUnits(font);
    EXPECT_GT(units.charWidth, 0);
    EXPECT_EQ(DialogRect(font, 4, 8, 40, 16),
              QRect(units.charWidth, units.charHeight, units.charWidth * 10, units.charHeight * 2));
}

} // namespace
} // namespace windowtest
