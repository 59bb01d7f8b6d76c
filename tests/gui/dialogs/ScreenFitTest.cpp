// Windows open inside the available area of their owner's screen: the login
// window (taller than a small screen) and any other dialog.
#include "ScreenFit.h"
#include "dialogs/DlgWebOpen.h"
#include "dialogs/LoginWindowSlot.h"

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
    // The whole window with its frame (or the frame a window manager adds).
    void ExpectInside(const QWidget& window) const {
        const QRect area = screen->availableGeometry();
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << "window " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " area "
            << area.width() << "x" << area.height();
        // The title bar the window manager puts above the window fits too.
        EXPECT_GE(window.geometry().top() - area.top(),
                  window.geometry().top() - window.frameGeometry().top());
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
    QDialog dialog(&owner);
    dialog.resize(screen->availableGeometry().width() + 300, 200);
    dialog.move(-500, -400);
    dialog.show();
    ExpectInside(dialog);
}

} // namespace
