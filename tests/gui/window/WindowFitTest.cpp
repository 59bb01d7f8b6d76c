// The main window on small screens: it opens inside the available area with
// its title bar, the grid gives up its room first and every control stays
// usable; it can be resized and maximized, and keeps its place for the next run.
#include "WindowFixture.h"

#include "window/ControlIds.h"

#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace windowtest {
namespace {

// The controls a user works with (those the template shows).
const int kShownControls[] = {
    IDC_STATUS,         IDC_PROGRESS,  IDC_SOURCE,        IDC_ADDRESS,     IDC_GET_LIST,
    IDC_DOWNLOAD,       IDC_SAVE_PATH, IDC_CHOOSE_FOLDER, IDC_OPEN_FOLDER, IDC_SELECT_ALL,
    IDC_THUMBNAIL_MODE, IDC_FIND_LINK, IDC_FILTER_LINK,   IDC_EXPORT_LINK, IDC_VERSION_TEXT,
    IDC_MAKER_LINK,     IDC_GRID};

class WindowFitTest : public WindowTest {
protected:
    QScreen* ScreenNamed(const QString& name) const {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == name)
                return screen;
        }
        return nullptr;
    }
    void StartOn(QScreen* screen) {
        auto created = std::make_unique<CKestrelDlg>(Options());
        // Where a window manager would put it on that screen.
        created->move(screen->availableGeometry().topLeft());
        StartWindow(std::move(created));
        ASSERT_TRUE(WaitForReady());
    }
    QRect Place(int id) const {
        const QWidget* control = window->Control(id);
        return QRect(control->mapTo(window.get(), QPoint(0, 0)), control->size());
    }
    // Inside the screen with the title bar, and every control inside the
    // window, whole, over no other one.
    void ExpectUsable(const QScreen& screen) {
        const QRect area = screen.availableGeometry();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " in "
            << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        EXPECT_GE(window->geometry().top() - area.top(),
                  window->geometry().top() - window->frameGeometry().top());
        for (const int id : kShownControls) {
            ASSERT_FALSE(window->Control(id)->isHidden()) << id;
            EXPECT_TRUE(window->rect().contains(Place(id))) << id;
        }
        for (const int a : kShownControls) {
            for (const int b : kShownControls) {
                if (a < b && a != IDC_GRID && b != IDC_GRID) {
                    EXPECT_FALSE(Place(a).intersects(Place(b))) << a << " and " << b;
                }
            }
        }
        // The grid still shows rows.
        EXPECT_GE(window->Control(IDC_GRID)->height(), 80);
    }
};

TEST_F(WindowFitTest, OnADesktopScreenItOpensAtItsTemplateSize) {
    StartOn(ScreenNamed(QStringLiteral("desktop")));
    const QSize design = window->sizeHint();
    EXPECT_EQ(window->size(), design);
    // That is also its least size there; larger, the grid and the boxes take the room.
    EXPECT_EQ(window->minimumSize(), design);
    const QRect grid = Place(IDC_GRID);
    const QRect address = Place(IDC_ADDRESS);
    const QRect getList = Place(IDC_GET_LIST);
    const QRect maker = Place(IDC_MAKER_LINK);
    window->resize(design + QSize(200, 150));
    QCoreApplication::processEvents();
    EXPECT_EQ(Place(IDC_GRID).size(), grid.size() + QSize(200, 150));
    EXPECT_EQ(Place(IDC_ADDRESS).width(), address.width() + 200);
    EXPECT_EQ(Place(IDC_GET_LIST), getList.translated(200, 0));
    EXPECT_EQ(Place(IDC_MAKER_LINK), maker.translated(200, 150));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    window->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 2000));
}

TEST_F(WindowFitTest, OnSmallScreensItShrinksInsideAndTheGridGivesWayFirst) {
    for (const char* name : {"netbook", "laptop"}) {
        SCOPED_TRACE(name);
        QScreen* screen = ScreenNamed(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr);
        StartOn(screen);
        ExpectUsable(*screen);
        const QSize design = window->sizeHint();
        const int frameHeight = window->frameGeometry().height() - window->height();
        if (design.height() + frameHeight > screen->availableGeometry().height())
            EXPECT_LT(window->height(), design.height());
        else
            EXPECT_EQ(window->size(), design);
        // What shrank is the grid: the buttons keep their size.
        auto* button = window->Control(IDC_GET_LIST);
        EXPECT_GE(button->height(), button->sizeHint().height() - 2);
        // The user can make it no smaller than usable.
        window->resize(200, 200);
        QCoreApplication::processEvents();
        ExpectUsable(*screen);
        window->close();
        window.reset();
        // The next screen starts afresh, not where this one left the window.
        QFile::remove(ExtendedSettingsFilePath(profile.path() + QLatin1Char('/')));
    }
}

TEST_F(WindowFitTest, SizeAndPlaceAreKeptForTheNextRun) {
    QScreen* desktop = ScreenNamed(QStringLiteral("desktop"));
    StartOn(desktop);
    const QRect chosen(150, 120, window->width() + 100, window->height() + 50);
    window->setGeometry(chosen);
    QCoreApplication::processEvents();
    window->close();
    window.reset();
    const CIni ini(ExtendedSettingsFilePath(profile.path() + QLatin1Char('/')));
    EXPECT_EQ(ini.GetText(QStringLiteral("界面"), QStringLiteral("窗口位置")),
              QStringLiteral("150,120,%1,%2").arg(chosen.width()).arg(chosen.height()));

    StartOn(desktop);
    EXPECT_EQ(window->geometry(), chosen);
    window->close();
    window.reset();

    // A place on a screen that is gone: the size stays, the window is centred.
    ASSERT_TRUE(WriteExtendedSetting(
        profile.path() + QLatin1Char('/'), QStringLiteral("界面"), QStringLiteral("窗口位置"),
        QStringLiteral("-6000,-4000,%1,%2").arg(chosen.width()).arg(chosen.height())));
    StartOn(desktop);
    EXPECT_EQ(window->size(), chosen.size());
    EXPECT_TRUE(desktop->availableGeometry().contains(window->frameGeometry()));
}

} // namespace
} // namespace windowtest
