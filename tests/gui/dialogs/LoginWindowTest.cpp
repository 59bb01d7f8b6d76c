#include "DialogsTestSupport.h"
#include "HttpTestServer.h"
#include "dialogs/DlgWebOpen.h"
#include "dialogs/LoginWindowSlot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

using dialogtest::Child;
using testsupport::HttpReply;
using testsupport::HttpTestServer;

namespace {

// Loading is asynchronous, so this runs the event loop until the path shows up in the server's
// log, or returns false after 15 seconds.
bool WaitForRequestTo(const HttpTestServer& server, const QByteArray& path) {
    return QTest::qWaitFor([&] { return !server.RequestsTo(path).isEmpty(); }, 15000);
}

TEST(LoginWindow, ShowsItsFixedTexts) {
    const CDlgWebOpen window(QString{});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("登录成功后手动关闭对话框"));
    EXPECT_EQ(Child<QPushButton>(window, "button1026")->text(), QStringLiteral("打开"));
    EXPECT_TRUE(Child<QPushButton>(window, "button1026")->isDefault());
    bool hasLabel = false;
    for (const QLabel* label : window.findChildren<QLabel*>())
        hasLabel = hasLabel || label->text() == QStringLiteral("网址：");
    EXPECT_TRUE(hasLabel);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(LoginWindow, OpenedWithoutAddressTakesTheClipboardAndOpensNothing) {
    const QString copied = QStringLiteral("http://127.0.0.1:9/copied/login");
    QGuiApplication::clipboard()->setText(copied);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), copied) << "no clipboard on this platform";

    const CDlgWebOpen window;
    EXPECT_EQ(window.AddressText(), copied);
    // The copied address is only filled in; nothing is requested until the user opens it.
    EXPECT_TRUE(window.RequestedUrl().isEmpty());
    EXPECT_TRUE(window.Browser()->url().isEmpty());
}

TEST(LoginWindow, OpensItsStartAddressAndWhateverIsTypedOnEnter) {
    HttpTestServer server;
    server.Serve("/start", HttpReply::Text("<p>start</p>"));
    server.Serve("/typed", HttpReply::Text("<p>typed</p>"));
    // With other text on the clipboard, the address check below proves that the constructor's
    // argument wins.
    QGuiApplication::clipboard()->setText(QStringLiteral("not used"));

    CDlgWebOpen window(server.Url("/start"));
    window.show();
    EXPECT_EQ(window.AddressText(), server.Url("/start"));
    EXPECT_TRUE(WaitForRequestTo(server, "/start"));

    QLineEdit* address = Child<QLineEdit>(window, "edit1001");
    address->setText(server.Url("/typed"));
    address->setFocus();
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_TRUE(WaitForRequestTo(server, "/typed"));
    EXPECT_TRUE(window.isVisible()) << "Enter opens the address, it does not close the window";
}

TEST(LoginWindow, ANewLoginWindowReplacesTheOpenOne) {
    QWidget owner;
    CLoginWindowSlot slot;
    const QPointer<CDlgWebOpen> first = slot.Open(QStringLiteral("about:blank"), &owner);
    ASSERT_TRUE(first && first->isVisible());
    const QPointer<CDlgWebOpen> second = slot.Open(QStringLiteral("about:blank"), &owner);

    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(slot.Current(), second.data());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(owner.findChildren<CDlgWebOpen*>().size(), 1);

    // The window's own button closes it as its close box does, for window
    // managers that draw none.
    QPushButton* done = Child<QPushButton>(*second, "buttonDone");
    EXPECT_EQ(done->text(), QStringLiteral("完成"));
    EXPECT_FALSE(done->isDefault()) << "Enter in the address box opens, it does not close";
    done->click();
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(slot.Current(), second.data());
    second->show();

    second->close(); // the close box only hides it; the slot keeps it for the next command
    EXPECT_EQ(slot.Current(), second.data());
}

// The parameter is the size to give the window; an empty QSize stands for maximising it.
class LoginWindowResize : public ::testing::TestWithParam<QSize> {};

TEST_P(LoginWindowResize, BrowserFillsBelowTheAddressLineAndTheButtonsHugTheRightEdge) {
    CDlgWebOpen window(QString{});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QWidget* browser = window.Browser();
    const QWidget* button = Child<QPushButton>(window, "button1026");
    const QWidget* done = Child<QPushButton>(window, "buttonDone");
    const QWidget* address = Child<QLineEdit>(window, "edit1001");
    const QPoint browserTopLeft = browser->pos();
    const int addressLeft = address->x();

    const QSize size = GetParam();
    if (size.isEmpty()) {
        window.showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }, 5000));
    } else {
        window.resize(size);
    }
    // Maximising reaches the widget through the window system, a moment later.
    (void)QTest::qWaitFor([&] { return browser->width() == window.width(); }, 2000);
    const QSize client = window.size();
    if (!size.isEmpty()) {
        ASSERT_EQ(client, size);
    }

    EXPECT_EQ(browser->geometry(),
              QRect(browserTopLeft, client - QSize(browserTopLeft.x(), browserTopLeft.y())));
    EXPECT_EQ(done->x() + done->width(), client.width());
    EXPECT_EQ(button->x() + button->width(), done->x() - 5);
    EXPECT_EQ(address->x(), addressLeft);
    EXPECT_EQ(address->x() + address->width(), button->x() - 5);
    EXPECT_LT(address->geometry().bottom(), browserTopLeft.y()) << "nothing overlaps the browser";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoginWindowResize,
                         ::testing::Values(QSize(1000, 700), QSize(420, 300),
                                           QSize() /* maximised */));

} // namespace
