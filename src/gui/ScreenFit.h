// Every window of the program opens fully inside the available area of its
// screen (title bar and close box reachable, nothing under the panel): the
// screen of the window that owns it, or of the active window.
#pragma once

#include <QObject>
#include <QSize>

class QScreen;
class QWidget;

// Shrinks the window to the available area of the screen and moves it inside.
// The frame of the window system counts: when it is not known yet (a window
// never shown), a usual title bar and border are assumed.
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
