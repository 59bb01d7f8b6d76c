// Windows open inside the available area of their owner's screen: the login
// window (taller than a small screen) and any other dialog.
#include "ScreenFit.h"
#include "dialogs/DlgWebOpen.h"
#include "dialogs/LoginWindowSlot.h"
#include "help/HelpWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ScreenFit : public ::testing::Test {
protected:
    void SetUp() override {
        CScreenFitFilter::Install();
        screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        owner.resize(400, 300);
        owner.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    // The whole window with the frame a window manager adds, placed by the
    // frame's corner: the title bar and its buttons are on the screen.
    void ExpectInside(const QWidget& window) const {
        const QRect area = screen->availableGeometry();
        const QMargins frame = WindowFrameMargins(&window);
        EXPECT_GE(frame.top(), 24) << "room for a title bar";
        const QRect framed(window.pos(), window.size().grownBy(frame));
        EXPECT_TRUE(area.contains(framed))
            << "window " << framed.x() << "," << framed.y() << " " << framed.width() << "x"
            << framed.height() << " area " << area.width() << "x" << area.height();
        // Offscreen honours a frame-corner placement: the window's own area
        // lies inside the (token) frame reported there.
        EXPECT_GE(window.geometry().top(), window.pos().y());
    }

    QScreen* screen = nullptr;
    QWidget owner;
};

TEST_F(ScreenFit, TheLoginWindowOpensInsideTheScreen) {
    // Its template is taller than the test platform's screen.
    ASSERT_GT(CDlgWebOpen().height(), screen->availableGeometry().height());
    CLoginWindowSlot slot;
    CDlgWebOpen* window = slot.Open(QString(), &owner);
    ASSERT_NE(window, nullptr);
    ExpectInside(*window);
    EXPECT_LE(window->height(), screen->availableGeometry().height());
}

TEST_F(ScreenFit, AnyDialogTooLargeOrOffTheScreenIsBroughtInside) {
    const QRect area = screen->availableGeometry();
    struct Case {
        const char* what;
        QSize size;
        QPoint place;
    };
    const Case cases[] = {
        {"too wide, above and left of the screen", QSize(area.width() + 300, 200),
         QPoint(-500, -400)},
        {"the window's own area at the top edge", QSize(300, 200), area.topLeft()},
        {"below the bottom", QSize(300, 200), area.bottomLeft() - QPoint(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog(&owner);
        dialog.resize(c.size);
        dialog.setGeometry(QRect(c.place, c.size));
        dialog.show();
        ExpectInside(dialog);
    }
}

TEST_F(ScreenFit, TheHelpWindowOpensInsideTheScreen) {
    CHelpWindow help(ST_HELPFACTS{}, &owner);
    help.resize(screen->availableGeometry().size() + QSize(100, 100));
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    ExpectInside(help);
}

} // namespace
