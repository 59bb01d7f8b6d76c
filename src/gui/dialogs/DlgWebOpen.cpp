#include "dialogs/DlgWebOpen.h"

#include "Clipboard.h"
#include "DialogUnits.h"
#include "dialogs/LoginCookieBridge.h"
#include "dialogs/LoginProfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

namespace {
// Template layout in dialog units; the browser and the right-hand controls
// follow the window's size (PlaceControls).
constexpr int TEMPLATE_WIDTH = 470;
constexpr int TEMPLATE_HEIGHT = 381;
constexpr int LABEL_X = 7, LABEL_Y = 9, LABEL_W = 26, LABEL_H = 8;
constexpr int EDIT_X = 35, EDIT_Y = 7, EDIT_H = 12;
constexpr int BUTTON_Y = 6, BUTTON_W = 50, BUTTON_H = 14;
constexpr int BROWSER_Y = 24;
constexpr int EDIT_TO_BUTTON_PX = 5;
} // namespace

CDlgWebOpen::CDlgWebOpen(const QString& startAddress, QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("登录成功后手动关闭对话框"));

    const QFont& dialogFont = font();
    // Dialog-unit places, widened where the font needs more room than the
    // template allowed, so nothing is clipped.
    m_label = new QLabel(tr("网址："), this);
    const QRect labelRect = DialogRect(dialogFont, LABEL_X, LABEL_Y, LABEL_W, LABEL_H);
    m_label->setGeometry(labelRect.x(), labelRect.y(),
                         std::max(labelRect.width(), m_label->sizeHint().width()),
                         std::max(labelRect.height(), m_label->sizeHint().height()));

    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("edit1001"));
    const QRect editRect = DialogRect(dialogFont, EDIT_X, EDIT_Y, 0, EDIT_H);
    m_address->setGeometry(std::max(editRect.x(), m_label->geometry().right() + 1 + 4),
                           editRect.y(), 0,
                           std::max(editRect.height(), m_address->sizeHint().height()));

    m_open = new QPushButton(tr("打开"), this);
    m_open->setObjectName(QStringLiteral("button1026"));
    m_open->setDefault(true);
    const QRect buttonRect = DialogRect(dialogFont, 0, BUTTON_Y, BUTTON_W, BUTTON_H);
    m_open->setGeometry(0, buttonRect.y(), std::max(buttonRect.width(), m_open->sizeHint().width()),
                        std::max(buttonRect.height(), m_open->sizeHint().height()));
    connect(m_open, &QPushButton::clicked, this, &CDlgWebOpen::OpenAddress);

    // The title says to close the window after logging in; this is the
    // button for it, beside the one the window manager may or may not draw.
    m_done = new QPushButton(tr("完成"), this);
    m_done->setObjectName(QStringLiteral("buttonDone"));
    m_done->setAutoDefault(false);
    m_done->setGeometry(0, buttonRect.y(), std::max(buttonRect.width(), m_done->sizeHint().width()),
                        m_open->height());
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("browser1025"));
    // The page must go before the profile does: the view owns it. The cookie
    // bridge starts with the first login window, and the engine with it.
    StartLoginCookieBridge();
    m_browser->setPage(new QWebEnginePage(LoginProfile(), m_browser));
    const int browserTop =
        std::max(DialogUnitsToPixelsY(dialogFont, BROWSER_Y),
                 std::max(m_address->geometry().bottom(), m_open->geometry().bottom()) + 1 + 4);
    m_browser->move(0, browserTop);

    resize(DialogSize(dialogFont, TEMPLATE_WIDTH, TEMPLATE_HEIGHT));
    PlaceControls(width(), height());

    if (!startAddress.isEmpty()) {
        m_address->setText(startAddress);
        OpenAddress();
    } else {
        m_address->setText(GetClipboardText());
    }
}

CDlgWebOpen::~CDlgWebOpen() = default;

QString CDlgWebOpen::AddressText() const {
    return m_address->text();
}

void CDlgWebOpen::OpenAddress() {
    // The text goes to the browser as it stands; reading a bare host as a web
    // address is the browser's own matter, as in any address bar.
    m_requested = QUrl::fromUserInput(m_address->text());
    m_browser->load(m_requested);
}

void CDlgWebOpen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceControls(event->size().width(), event->size().height());
}

void CDlgWebOpen::PlaceControls(int width, int height) {
    const QPoint browserTopLeft = m_browser->pos();
    m_browser->setGeometry(browserTopLeft.x(), browserTopLeft.y(),
                           std::max(0, width - browserTopLeft.x()),
                           std::max(0, height - browserTopLeft.y()));

    QRect done = m_done->geometry();
    done.moveRight(width - 1);
    m_done->setGeometry(done);
    QRect button = m_open->geometry();
    button.moveRight(done.left() - EDIT_TO_BUTTON_PX - 1);
    m_open->setGeometry(button);

    QRect address = m_address->geometry();
    address.setRight(button.left() - EDIT_TO_BUTTON_PX - 1);
    m_address->setGeometry(address);
}
