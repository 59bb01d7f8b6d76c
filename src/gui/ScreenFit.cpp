#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Before a window is first shown the window system reports no frame (or, on
// the test platform, a token one). Until a frame with a title bar is known, a
// margin as large as the common decorations is kept free: the title bar and
// its buttons stay on the screen whatever the window manager draws.
constexpr int kLeastReportedTitleBar = 12;
constexpr int kSafeTitleBar = 32;
constexpr int kSafeBorder = 6;

} // namespace

QMargins WindowFrameMargins(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins reported(inner.left() - frame.left(), inner.top() - frame.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (reported.top() >= kLeastReportedTitleBar)
        return reported;
    const int titleBar =
        std::max(kSafeTitleBar, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return {kSafeBorder, titleBar + kSafeBorder, kSafeBorder, kSafeBorder};
}

QScreen* ScreenForWindow(const QWidget* window) {
    // A window placed on purpose belongs to the screen it was placed on.
    if (!window->parentWidget() && window->testAttribute(Qt::WA_Moved)) {
        // A centre that lies on no screen gives null, and the choice falls through to the owner.
        if (QScreen* placed = QGuiApplication::screenAt(window->geometry().center()))
            return placed;
    }
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        owner = QApplication::activeWindow();
    if (owner && owner != window && owner->screen())
        return owner->screen();
    return window->screen();
}

QSize RoomOnScreen(const QWidget* window, const QScreen* screen) {
    const QRect area = screen->availableGeometry();
    const QMargins frame = WindowFrameMargins(window);
    return {area.width() - frame.left() - frame.right(),
            area.height() - frame.top() - frame.bottom()};
}

void FitIntoScreen(QWidget* window, const QScreen* screen) {
    if (!window || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = WindowFrameMargins(window);
    const QSize room = RoomOnScreen(window, screen);
    QSize size = window->size();
    if (size.width() > room.width() || size.height() > room.height()) {
        size = size.boundedTo(room).expandedTo(window->minimumSize());
        window->resize(size);
        size = window->size(); // a fixed-size window may refuse
    }
    // The frame's top-left corner inside the area, the whole frame if it fits.
    // A window is always placed by its frame (move, not setGeometry): the
    // window manager then puts the frame, title bar and all, where we say,
    // instead of hanging it above a client area placed at the top edge.
    QPoint topLeft = window->pos();
    if (!window->testAttribute(Qt::WA_Moved) && window->parentWidget() == nullptr) {
        // A window placed by nobody yet: centred on its screen.
        topLeft = area.center() - QPoint((size.width() + frame.left() + frame.right()) / 2,
                                         (size.height() + frame.top() + frame.bottom()) / 2);
    }
    const int frameWidth = size.width() + frame.left() + frame.right();
    const int frameHeight = size.height() + frame.top() + frame.bottom();
    const int x =
        std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - frameWidth));
    const int y =
        std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frameHeight));
    window->move(x, y);
}

void CScreenFitFilter::Install() {
    static CScreenFitFilter* filter = nullptr;
    // Repeated calls do nothing, and a call before the application object exists leaves a later
    // one free to install.
    if (filter || !qApp)
        return;
    filter = new CScreenFitFilter(qApp);
    qApp->installEventFilter(filter);
}

bool CScreenFitFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        // Popups, tooltips and other window types are left where their creators put them.
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog))
            FitIntoScreen(widget, ScreenForWindow(widget));
    }
    // The base class returns false, so the widget still receives its Show event.
    return QObject::eventFilter(watched, event);
}
