// Every window of the program opens fully inside the available area of its
// screen (title bar and close box reachable, nothing under the panel): the
// screen of the window that owns it, or of the active window.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QScreen;
class QWidget;

// The frame around the window: as the window system reports it once the window
// has been shown, a safe margin for a title bar and border before that.
QMargins WindowFrameMargins(const QWidget* window);
// Shrinks the window to the available area of the screen and moves it inside.
// The frame of the window system counts (WindowFrameMargins); the window is
// placed by the frame's corner.
void FitIntoScreen(QWidget* window, const QScreen* screen);
// The room a window has on the screen: its available area less the window's frame.
QSize RoomOnScreen(const QWidget* window, const QScreen* screen);
// The screen a new window belongs on: its owner's, else the active window's.
QScreen* ScreenForWindow(const QWidget* window);

// Fits every top-level window and dialog as it is shown. Installed on the
// application once.
class CScreenFitFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
