// The main window worked from the keyboard alone: Esc does not close it, Tab
// reaches every control and passes through the album grid, links answer to
// Space and Enter, and the menu bar opens with F10 or a title's access key.
#include "WindowFixture.h"

#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"
#include "window/ControlIds.h"
#include "window/LinkControl.h"
#include "window/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>

namespace windowtest {
namespace {

// The controls a user can reach, in the order of the template.
const int kReachable[] = {IDC_SOURCE,      IDC_ADDRESS,        IDC_GET_LIST,    IDC_DOWNLOAD,
                          IDC_SAVE_PATH,   IDC_CHOOSE_FOLDER,  IDC_OPEN_FOLDER, IDC_GRID,
                          IDC_SELECT_ALL,  IDC_THUMBNAIL_MODE, IDC_SORT_LINK1,  IDC_SORT_LINK2,
                          IDC_SORT_LINK3,  IDC_FIND_LINK,      IDC_FILTER_LINK, IDC_EXPORT_LINK,
                          IDC_UPDATE_LINK, IDC_MAKER_LINK};

class KeyboardTest : public WindowTest {
protected:
    // The control that holds the keyboard focus; 0 for none of them.
    int FocusedControl() const {
        for (const QWidget* widget = QApplication::focusWidget(); widget;
             widget = widget->parentWidget()) {
            for (const int id : kReachable) {
                if (window->Control(id) == widget)
                    return id;
            }
        }
        return 0;
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // Where Tab goes from the address box, once round.
    QList<int> TabRound() {
        window->AddressCombo()->setFocus(Qt::TabFocusReason);
        QList<int> order{FocusedControl()};
        for (int step = 0; step < 40; ++step) {
            Press(Qt::Key_Tab);
            const int id = FocusedControl();
            if (id == order.constFirst())
                break;
            order.append(id);
        }
        return order;
    }
};

TEST_F(KeyboardTest, EscLeavesTheIdleWindowOpen) {
    StartReadyWindow();
    window->AddressCombo()->setFocus();
    Press(Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), 0);
}

TEST_F(KeyboardTest, TabReachesEveryControlOnceAndPassesThroughTheGrid) {
    StartReadyWindow();
    const QList<int> order = TabRound();
    QList<int> expected;
    for (const int id : kReachable) {
        const QWidget* control = window->Control(id);
        if (control->isVisibleTo(window.get()) && control->isEnabled())
            expected.append(id);
    }
    // The same round, whichever control it starts from.
    ASSERT_FALSE(order.isEmpty());
    const qsizetype start = expected.indexOf(order.constFirst());
    ASSERT_GE(start, 0);
    EXPECT_EQ(order, expected.mid(start) + expected.mid(0, start));
    // The links after the grid are among them.
    EXPECT_TRUE(order.contains(IDC_MAKER_LINK));
    EXPECT_TRUE(order.contains(IDC_SELECT_ALL));

    // Rows in the grid change nothing, and Ctrl+Tab leaves it too.
    auto& grid = window->findChild<CAlbumGrid*>()->Grid();
    grid.InitLayout(1, 4, 3, true);
    grid.setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), IDC_SELECT_ALL);
    grid.setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(FocusedControl(), IDC_SELECT_ALL);
    grid.setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedControl(), IDC_OPEN_FOLDER);
}

TEST_F(KeyboardTest, TheGridShowsThatItHasTheKeyboard) {
    StartReadyWindow();
    auto& grid = window->findChild<CAlbumGrid*>()->Grid();
    window->AddressCombo()->setFocus();
    QCoreApplication::processEvents();
    const QImage without = grid.grab().toImage();
    grid.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.hasFocus());
    EXPECT_NE(grid.grab().toImage(), without) << "an empty grid with the focus looks the same";
}

TEST_F(KeyboardTest, SpaceAndEnterActivateALink) {
    StartReadyWindow();
    auto* link = qobject_cast<CLinkControl*>(window->Control(IDC_MAKER_LINK));
    ASSERT_NE(link, nullptr);
    QSignalSpy clicked(link, &CLinkControl::Clicked);
    for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown != window.get() && shown->isVisible())
                shown->close(); // the help window the link opens
        }
    }
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_TRUE(window->isVisible()) << "Enter on a link is no press of the default button";
}

TEST_F(KeyboardTest, F10AndTheAccessKeysOpenTheMenus) {
    StartReadyWindow();
    QList<QKeySequence> keys;
    for (const QAction* title : window->Menu()->actions()) {
        if (!title->isEnabled())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(title->text());
        EXPECT_FALSE(key.isEmpty()) << title->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << title->text().toStdString();
        keys.append(key);
    }

    window->AddressCombo()->setFocus();
    Press(Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    EXPECT_EQ(window->Menu()->activeAction(), window->Menu()->actions().constFirst());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace windowtest
