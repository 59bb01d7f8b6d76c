// The login window: an address line and an embedded browser in which the
// user logs in to a site by hand. The browser's cookies reach the program's
// own requests through the login cookie bridge.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;

class CDlgWebOpen : public QDialog {
    Q_OBJECT
public:
    // Opens startAddress at once; without one, the address line takes the
    // clipboard's text and nothing is opened. A window with a parent is
    // centred over it.
    explicit CDlgWebOpen(const QString& startAddress = {}, QWidget* parent = nullptr);
    ~CDlgWebOpen() override;

    // "打开" and the Enter key: navigates to the address line's text as it stands.
    void OpenAddress();

    QString AddressText() const;
    // The address the browser was last asked to open; empty before any.
    QUrl RequestedUrl() const { return m_requested; }
    QWebEngineView* Browser() const { return m_browser; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceControls(int width, int height);

    QLabel* m_label = nullptr;
    QLineEdit* m_address = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_done = nullptr; // closes the window once the login is done
    QWebEngineView* m_browser = nullptr;
    QUrl m_requested;
};
