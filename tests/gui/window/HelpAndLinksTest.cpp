// No dead ends: every menu command and link of the window leads somewhere
// real. The help, feedback and maker links open pages shipped with the
// program in its help window, offline; nothing points at a placeholder domain.
#include "WindowFixture.h"

#include "help/HelpPages.h"
#include "help/HelpWindow.h"
#include "window/ControlIds.h"
#include "window/LinkControl.h"
#include "window/MainMenu.h"
#include "window/MenuCommands.h"

#include "remote/UpdateCheck.h"
#include "util/HiddenTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextBrowser>
#include <QTimer>

namespace windowtest {
namespace {

using WindowHelpTest = WindowTest;

// Triggers the window's menu commands and links and checks where they lead, then checks the
// shipped help pages themselves. The window tests begin with StartReadyWindow, act through
// commands, links or buttons, and read the result from the window, its help window, the clipboard
// or the fixture's record of web addresses. The help window can be null until something opens it,
// so it is fetched after the command. The page test reads the resource files alone; PageText gives
// an empty string for a page that cannot be opened.
QString PageText(const QString& qrcAddress) {
    QFile file(QStringLiteral(":") + QUrl(qrcAddress).path());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Modal dialogs a command opens are closed as soon as they show.
class CModalCloser {
public:
    CModalCloser() {
        // A modal dialog's exec runs an event loop of its own, in which this timer still fires.
        // Without it the triggering call would not return until someone closed the dialog.
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // The timer repeats every 20 ms, so a dialog that opens after another one is closed as
        // well.
        timer_.start(20);
    }

private:
    QTimer timer_;
};

TEST_F(WindowHelpTest, NoCommandOrLinkReachesAPlaceholderAddress) {
    StartReadyWindow();
    // Has to exist before the first command is triggered and stay until the last link is clicked.
    const CModalCloser closer;
    QStringList opened;
    for (QAction* action : window->Menu()->findChildren<QAction*>()) {
        if (!action->data().isValid() || !action->isEnabled())
            continue;
        action->trigger();
        // Once the help window exists, its address is noted after each command, so a page can be
        // listed more than once; the search below is not affected.
        if (window->HelpWindow())
            opened << window->HelpWindow()->CurrentAddress();
    }
    for (CLinkControl* link : window->findChildren<CLinkControl*>()) {
        emit link->Clicked();
        EXPECT_FALSE(link->LinkText().contains(QStringLiteral("invalid")));
    }
    opened << recorded.webAddresses << recorded.loginAddresses;
    for (const QString& address : std::as_const(opened))
        EXPECT_FALSE(address.contains(QStringLiteral(".invalid"))) << address.toStdString();
    for (const QLabel* label : window->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral(".invalid")));
    for (const HiddenTextEntry& entry : HiddenTextTable())
        EXPECT_FALSE(DecodeHiddenText(entry.role).contains(QStringLiteral(".invalid")));
    // The web is not opened for help, nor for an address that is none.
    for (const QString& address : std::as_const(recorded.webAddresses))
        EXPECT_TRUE(IsWebAddress(address)) << address.toStdString();
}

TEST_F(WindowHelpTest, HelpCommandsOpenTheirShippedPagesInTheHelpWindow) {
    StartReadyWindow();
    struct ST_CASE {
        int command;
        const char* title;
    };
    for (const ST_CASE& item :
         {ST_CASE{ID_HELP, "使用说明"}, ST_CASE{ID_CONSULT, "问题与建议"},
          ST_CASE{ID_FILE_TIPS, "文件处理"}, ST_CASE{ID_FEEDBACK, "问题反馈"}}) {
        // The title is checked after each command, so a help window still showing the page before
        // would fail.
        window->OnCommand(item.command);
        CHelpWindow* help = window->HelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->Browser()->documentTitle(), QString::fromUtf8(item.title));
        EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());
    }
}

TEST_F(WindowHelpTest, TheMakerLinkSaysOnlyWhatItOpens) {
    StartReadyWindow();
    EXPECT_EQ(Text(IDC_MAKER_LINK), QStringLiteral("问题与建议"));
    emit window->ControlAs<CLinkControl>(IDC_MAKER_LINK)->Clicked();
    ASSERT_NE(window->HelpWindow(), nullptr);
    EXPECT_EQ(window->HelpWindow()->Browser()->documentTitle(), QStringLiteral("问题与建议"));
}

TEST_F(WindowHelpTest, TheFeedbackPageTellsVersionPlatformAndSettingsFolderToCopy) {
    StartReadyWindow();
    window->OnCommand(ID_FEEDBACK);
    CHelpWindow* help = window->HelpWindow();
    ASSERT_NE(help, nullptr);
    const QString page = help->Browser()->toPlainText();
    // The page and the report are expected to write the folder with the platform's own separators,
    // so the profile path is converted before the search.
    const QString folder = QDir::toNativeSeparators(profile.path());
    EXPECT_TRUE(page.contains(QStringLiteral("版本号：")));
    EXPECT_TRUE(page.contains(folder)) << page.toStdString();
    EXPECT_TRUE(page.contains(QSysInfo::kernelType()));
    auto* copy = help->findChild<QPushButton*>(QStringLiteral("copyReport"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isVisible());
    copy->click();
    const QString report = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(report.startsWith(QStringLiteral("Kestrel 问题报告")));
    EXPECT_TRUE(report.contains(folder));
}

TEST(HelpPages, EveryPageAndLinkStaysInsideTheShippedPages) {
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    const QStringList pages = ShippedHelpPages();
    // An empty list would let the loop below pass without checking a single page.
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        const QString text = PageText(page);
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("invalid"))) << page.toStdString();
        for (const QRegularExpressionMatch& match : href.globalMatch(text)) {
            const QString link = match.captured(1);
            if (link.startsWith(QLatin1Char('#')))
                continue;
            if (link.startsWith(QStringLiteral("kestrel-help:"))) {
                // A help-scheme link names a topic, not a file, so IsHelpAddress judges it instead
                // of the page list.
                EXPECT_TRUE(IsHelpAddress(link)) << link.toStdString();
                continue;
            }
            const QUrl target = QUrl(page).resolved(QUrl(link));
            EXPECT_TRUE(pages.contains(target.adjusted(QUrl::RemoveFragment).toString()))
                << page.toStdString() << " -> " << link.toStdString();
        }
    }
    // The help topics the pages must cover.
    const QString all = PageText(pages.at(0)) + PageText(QStringLiteral("qrc:/help/naming.html")) +
                        PageText(QStringLiteral("qrc:/help/files.html")) +
                        PageText(QStringLiteral("qrc:/help/errors.html"));
    // A topic may stand on any of the joined pages. A page that cannot be read adds no text, so
    // its topics would be reported as missing.
    for (const char* topic : {"/p/", "/reel/", "登录", "?1", "修正图片顺序", "soft.dat",
                              "--profile", "请检测设置的保存路径是否有误", "以下相册未能完整获取"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(topic))) << topic;
}

TEST_F(WindowHelpTest, LinksBetweenHelpPagesStayInTheHelpWindow) {
    StartReadyWindow();
    window->OnCommand(ID_HELP);
    CHelpWindow* help = window->HelpWindow();
    ASSERT_NE(help, nullptr);
    emit help->Browser()->anchorClicked(QUrl(QStringLiteral("naming.html")));
    EXPECT_EQ(help->CurrentAddress(), QStringLiteral("kestrel-help:naming"));
    EXPECT_EQ(help->Browser()->documentTitle(), QStringLiteral("文件命名规则"));
    emit help->Browser()->anchorClicked(QUrl(QStringLiteral("kestrel-help:feedback")));
    EXPECT_EQ(help->CurrentAddress(), QStringLiteral("kestrel-help:feedback"));
    // Both kinds of link, relative and help-scheme, must be followed without handing an address to
    // the web.
    EXPECT_TRUE(recorded.webAddresses.isEmpty());
}

TEST_F(WindowHelpTest, TheUpToDateNoteShowsOnlyAfterAServiceAnswered) {
    // No service tried, or none answered: no note.
    for (const int serverNumber : {0, 2}) {
        // Set before StartReadyWindow, so that the window starts with this configuration.
        config.serverNumber = serverNumber;
        StartReadyWindow();
        EXPECT_TRUE(Text(IDC_VERSION_TEXT).isEmpty()) << Text(IDC_VERSION_TEXT).toStdString();
        // The window is closed and released so that the next round starts a new one with the
        // changed configuration.
        window->close();
        window.reset();
    }
    // A configuration arrived: the note, with the numbers of the service.
    config.items = QStringList(7, QString());
    config.items[0] = QStringLiteral("14.09.25.01");
    // These two numbers return in the expected line below as the arguments 1, 1.
    config.serverNumber = 1;
    config.entryNumber = 1;
    StartReadyWindow();
    EXPECT_EQ(Text(IDC_VERSION_TEXT),
              UpToDateStatusLine(DecodeHiddenText(HiddenText::UpToDateNote), 1, 1));
}

TEST_F(WindowHelpTest, CopyReportSaysCopiedForTwoSeconds) {
    StartReadyWindow();
    window->OnCommand(ID_HELP);
    CHelpWindow* help = window->HelpWindow();
    ASSERT_NE(help, nullptr);
    auto* copy = help->findChild<QPushButton*>(QStringLiteral("copyReport"));
    ASSERT_NE(copy, nullptr);
    copy->click();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
    // No events are handled between the click and this check, so the text has to change within the
    // click itself.
    EXPECT_EQ(copy->text(), QStringLiteral("已复制"));
    // Waits up to one second beyond the time of the note and handles events meanwhile, so that a
    // timer can put the old text back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return copy->text() == QStringLiteral("复制报告"); },
                                kCopiedNoteMs + 1000));
}

} // namespace
} // namespace windowtest
