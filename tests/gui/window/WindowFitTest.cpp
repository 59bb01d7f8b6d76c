// The main window on small screens: it opens inside the available area with
// its title bar, the grid gives up its room first and every control stays
// usable; it can be resized and maximized, and keeps its place for the next run.
#include "WindowFixture.h"

#include "ScreenFit.h"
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
    // The window as a window manager frames it: placed by the frame's corner,
    // with a frame as large as the one the program keeps room for.
    static QRect FramedPlace(const QWidget& shown) {
        const QMargins frame = WindowFrameMargins(&shown);
        EXPECT_GE(frame.top(), 24) << "room for a title bar";
        return QRect(shown.pos(), shown.size().grownBy(frame));
    }
    // Inside the screen with the title bar, and every control inside the
    // window, whole, over no other one.
    void ExpectUsable(const QScreen& screen) {
        const QRect area = screen.availableGeometry();
        const QRect framed = FramedPlace(*window);
        EXPECT_TRUE(area.contains(framed))
            << framed.x() << "," << framed.y() << " " << framed.width() << "x" << framed.height()
            << " in " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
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
        const QMargins frame = WindowFrameMargins(window.get());
        const int frameHeight = frame.top() + frame.bottom();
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
        QFile::remove(ExtendedSettingsFilePath(profile.path()));
    }
}

TEST_F(WindowFitTest, SizeAndPlaceAreKeptForTheNextRunWithoutCreeping) {
    QScreen* desktop = ScreenNamed(QStringLiteral("desktop"));
    StartOn(desktop);
    const QRect chosen(150, 120, window->width() + 100, window->height() + 50);
    window->resize(chosen.size());
    window->move(chosen.topLeft());
    QCoreApplication::processEvents();
    window->close();
    window.reset();
    const CIni ini(ExtendedSettingsFilePath(profile.path()));
    EXPECT_EQ(ini.GetText(QStringLiteral("界面"), QStringLiteral("窗口位置")),
              QStringLiteral("150,120,%1,%2").arg(chosen.width()).arg(chosen.height()));

    // The frame's corner comes back where it was, start after start.
    for (int start = 0; start < 3; ++start) {
        StartOn(desktop);
        EXPECT_EQ(window->pos(), chosen.topLeft()) << "start " << start;
        EXPECT_EQ(window->size(), chosen.size());
        window->close();
        window.reset();
    }

    // A place on a screen that is gone: the size stays, the window is centred.
    ASSERT_TRUE(WriteExtendedSetting(
        profile.path(), QStringLiteral("界面"), QStringLiteral("窗口位置"),
        QStringLiteral("-6000,-4000,%1,%2").arg(chosen.width()).arg(chosen.height())));
    StartOn(desktop);
    EXPECT_EQ(window->size(), chosen.size());
    EXPECT_TRUE(desktop->availableGeometry().contains(FramedPlace(*window)));
}

TEST_F(WindowFitTest, APlaceAtTheEdgeOfASmallScreenKeepsTheTitleBarOnIt) {
    QScreen* netbook = ScreenNamed(QStringLiteral("netbook"));
    const QRect area = netbook->availableGeometry();
    // The top edge, and a place half below the bottom of the screen.
    for (const QPoint corner : {area.topLeft(), area.topLeft() + QPoint(50, area.height() / 2)}) {
        SCOPED_TRACE(corner.y());
        ASSERT_TRUE(
            WriteExtendedSetting(profile.path(), QStringLiteral("界面"), QStringLiteral("窗口位置"),
                                 QStringLiteral("%1,%2,700,500").arg(corner.x()).arg(corner.y())));
        auto created = std::make_unique<CKestrelDlg>(Options());
        StartWindow(std::move(created));
        ASSERT_TRUE(WaitForReady());
        EXPECT_EQ(window->screen(), netbook);
        ExpectUsable(*netbook);
        if (corner == area.topLeft()) {
            EXPECT_EQ(window->pos(), corner) << "a place that fits is kept as it is";
        }
        window->close();
        window.reset();
    }
}

} // namespace
} // namespace windowtest
