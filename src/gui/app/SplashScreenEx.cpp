/*
 * Paints a picture with a text in a borderless window and runs that window's life up to its own
 * deletion. Create has to come first: it stores the parent and the style bits by which SetBitmap
 * places the window and Show decides on fading and the time-out. The time-out, and clicks or keys
 * under CSS_HIDEONCLICK, lead to Hide, which reaches CloseNow at once or after a fade. Closing
 * deletes the object, so it has to be created with new and not used afterwards.
 */
#include "SplashScreenEx.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kFadeInMs = 500;
constexpr int kFadeOutMs = 200;

} // namespace

CSplashScreenEx::CSplashScreenEx()
    : textFont_(QGuiApplication::font()),
      textFormat_(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap) {
    setAttribute(Qt::WA_DeleteOnClose);
}

bool CSplashScreenEx::CanFade() {
    // Offscreen and minimal platforms have no window system that could blend.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1StringView("offscreen") && platform != QLatin1StringView("minimal");
}

bool CSplashScreenEx::Create(QWidget* parent, const QString& text, unsigned timeoutMs,
                             unsigned style) {
    // Refused before anything is stored, so the object stays as it was and still belongs to the
    // caller.
    if (!parent)
        return false;
    parent_ = parent;
    text_ = text;
    timeoutMs_ = timeoutMs;
    style_ = style;
    // A tool window: no taskbar button, owned by the parent, no frame or title.
    setParent(parent, Qt::Tool | Qt::FramelessWindowHint |
                          (style & CSS_SHADOW ? Qt::WindowFlags() : Qt::NoDropShadowWindowHint));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    resize(0, 0);
    return true;
}

bool CSplashScreenEx::SetBitmap(const QString& resource, const QColor& transparent) {
    return SetBitmap(QImage(resource), transparent);
}

// Takes over the picture and places the window before cutting its shape. The colour comparison is
// exact: the RGB32 copy and rgb() both carry full alpha, so red, green and blue decide, and a
// shade one step off does not count as the transparent colour.
bool CSplashScreenEx::SetBitmap(const QImage& picture, const QColor& transparent) {
    // Dropped first, so a picture that does not load leaves no old one to be painted.
    picture_ = QPixmap();
    if (picture.isNull())
        return false;
    picture_ = QPixmap::fromImage(picture);
    PlaceWindow();
    // The outline of the window: every pixel that is not the transparent colour.
    const QImage shape = picture.convertToFormat(QImage::Format_RGB32)
                             .createMaskFromColor(transparent.rgb(), Qt::MaskInColor);
    setMask(QBitmap::fromImage(shape));
    update();
    return true;
}

// CSS_CENTERSCREEN wins when both centring bits are set; with neither, the window goes to 0,0. The
// corner is the centre less half the picture: 400 by 300 around (960, 540) starts at (760, 390).
void CSplashScreenEx::PlaceWindow() {
    const QSize size = picture_.size();
    QPoint position(0, 0);
    if (style_ & CSS_CENTERSCREEN) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen)
            position =
                screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    } else if ((style_ & CSS_CENTERAPP) && parent_) {
        const QRect frame = parent_->frameGeometry();
        position = frame.center() - QPoint(size.width() / 2, size.height() / 2);
    }
    setGeometry(QRect(position, size));
}

void CSplashScreenEx::SetTextFont(const QString& face, int tenthsOfPoint) {
    QFont font(face);
    // Dividing by 10.0 keeps the fraction: 105 gives 10.5 points.
    font.setPointSizeF(tenthsOfPoint / 10.0);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    textFont_ = font;
    update();
}

void CSplashScreenEx::SetTextRect(const QRect& rect) {
    textRect_ = rect;
    update();
}

void CSplashScreenEx::SetTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void CSplashScreenEx::SetTextFormat(int flags) {
    textFormat_ = flags;
    update();
}

void CSplashScreenEx::Show() {
    // Restores the picture's size but keeps the current position, so a move made after SetBitmap
    // survives.
    if (!picture_.isNull())
        setGeometry(QRect(pos(), picture_.size()));
    if ((style_ & CSS_FADEIN) && CanFade()) {
        // Made transparent before show(), or the window would flash at full strength before the
        // fade begins.
        setWindowOpacity(0.0);
        show();
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kFadeInMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        show();
    }
    // The time-out counts from this call and includes the fade-in: of 2000 ms, about 1500 remain
    // at full opacity.
    if (timeoutMs_ > 0) {
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &CSplashScreenEx::Hide);
        timer_->start(static_cast<int>(timeoutMs_));
    }
}

void CSplashScreenEx::Hide() {
    // The timer, a click or a key can call this again during the fade-out; the flag keeps a second
    // fade or close from starting.
    if (hiding_)
        return;
    hiding_ = true;
    if (timer_)
        timer_->stop();
    if ((style_ & CSS_FADEOUT) && CanFade() && isVisible()) {
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kFadeOutMs);
        // Starts at the present opacity, since the fade-in may not be finished: a window at 0.4
        // goes from 0.4 to 0 without jumping to full strength first.
        fade->setStartValue(windowOpacity());
        fade->setEndValue(0.0);
        connect(fade, &QPropertyAnimation::finished, this, &CSplashScreenEx::CloseNow);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    CloseNow();
}

// With WA_DeleteOnClose the deletion is left to the event loop, so the handlers that led here can
// still return through this object.
void CSplashScreenEx::CloseNow() {
    hide();
    close(); // deletes the object
}

void CSplashScreenEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The picture goes first so that the text lies on top of it.
    painter.drawPixmap(0, 0, picture_);
    painter.setFont(textFont_);
    painter.setPen(textColor_);
    painter.drawText(textRect_, textFormat_, text_);
}

void CSplashScreenEx::mousePressEvent(QMouseEvent* event) {
    if (style_ & CSS_HIDEONCLICK) {
        event->accept();
        Hide();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSplashScreenEx::keyPressEvent(QKeyEvent* event) {
    // A window that closes on any key takes Escape as such a key.
    if (style_ & CSS_HIDEONCLICK) {
        event->accept();
        Hide();
        return;
    }
    // Without CSS_HIDEONCLICK, Escape leaves the window open and only emits the signal; the
    // listener decides what follows.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit EscapeTyped();
        return;
    }
    QWidget::keyPressEvent(event);
}
