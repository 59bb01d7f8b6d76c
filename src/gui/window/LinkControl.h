// A link control: text in which the parts between <a> and </a> are links.
#pragma once

#include <QLabel>

class CLinkControl : public QLabel {
    Q_OBJECT
public:
    explicit CLinkControl(const QString& linkText = {}, QWidget* parent = nullptr);

    void SetLinkText(const QString& linkText);
    QString LinkText() const { return linkText_; }
    // The text as shown, without the link marks.
    QString PlainText() const;

signals:
    void Clicked();

protected:
    // A greyed link shows as grey text, not as a blue link that does nothing.
    void changeEvent(QEvent* event) override;
    // Space, Enter and Return activate the link once Tab has reached it.
    void keyPressEvent(QKeyEvent* event) override;
    // One stop for Tab, the link's frame showing that it has the keyboard.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Render();

    QString linkText_;
};
