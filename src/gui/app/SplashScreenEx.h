// CSplashScreenEx: a borderless picture window with a text, shaped after its
// picture (the pixels of one colour are cut away). It can fade in and out
// where the window system blends windows, close after a time-out, close on a
// click or key, and deletes itself once it is closed.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QTimer;

class CSplashScreenEx : public QWidget {
    Q_OBJECT
public:
    enum Style : unsigned {
        CSS_FADEIN = 0x0001,
        CSS_FADEOUT = 0x0002,
        CSS_SHADOW = 0x0004,
        CSS_CENTERSCREEN = 0x0008,
        CSS_CENTERAPP = 0x0010,
        CSS_HIDEONCLICK = 0x0020,
    };

    CSplashScreenEx();

    // parent is required; a time-out of 0 keeps the window until it is hidden.
    bool Create(QWidget* parent, const QString& text, unsigned timeoutMs, unsigned style);
    // Loads the picture and shapes the window after it; false when it does not load.
    bool SetBitmap(const QString& resource, const QColor& transparent);
    bool SetBitmap(const QImage& picture, const QColor& transparent);
    // Face name and size in tenths of a point; normal weight, upright, not underlined.
    void SetTextFont(const QString& face, int tenthsOfPoint);
    void SetTextRect(const QRect& rect);
    void SetTextColor(const QColor& color);
    // Qt::Alignment and Qt::TextFlag bits.
    void SetTextFormat(int flags);

    void Show();
    // Fades out (style CSS_FADEOUT, where possible) or hides at once, then closes;
    // the object deletes itself.
    void Hide();

    unsigned Style() const { return style_; }
    unsigned Timeout() const { return timeoutMs_; }
    QString Text() const { return text_; }
    QRect TextRect() const { return textRect_; }
    QColor TextColor() const { return textColor_; }
    int TextFormat() const { return textFormat_; }
    QFont TextFont() const { return textFont_; }
    // Whether the window system can blend this window in and out.
    static bool CanFade();

signals:
    // Escape was typed: the program ends.
    void EscapeTyped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceWindow();
    void CloseNow();

    QWidget* parent_ = nullptr;
    QPixmap picture_;
    QFont textFont_;
    unsigned style_ = 0;
    unsigned timeoutMs_ = 2000;
    QString text_;
    QRect textRect_;
    int textFormat_ = 0;
    QColor textColor_ = Qt::black;
    QTimer* timer_ = nullptr;
    bool hiding_ = false;
};
