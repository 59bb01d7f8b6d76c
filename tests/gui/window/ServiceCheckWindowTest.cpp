// The window's Instagram connection check: the menu line, the dialog with its
// worker against a loopback service, closing it mid-check, and the feedback
// page that carries the last table.
#include "HttpTestServer.h"
#include "TestSupport.h"
#include "Watchdog.h"
#include "WindowFixture.h"

#include "ScreenFit.h"
#include "dialogs/DlgServiceCheck.h"
#include "dialogs/ServiceCheckReport.h"
#include "help/HelpWindow.h"
#include "window/MainMenu.h"
#include "window/MenuCommands.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace windowtest {
namespace {

// The account name in this address has to match the paths that CCheckedService serves, /someone/
// for the page and the feed route with the same name in it.
const QString kAccountAddress = u"https://www.instagram.com/someone/"_s;
// The feedback page shows this text while it has no table to carry, so the tests use its presence
// or absence to tell whether a check was kept.
const QString kNoCheckYet = u"本次运行中没有检测过"_s;

// The service as a signed-out visitor meets it: the account page carries the
// id, the username feed route gives a page of one post, the rest is 404.
class CCheckedService {
public:
    // Names the one reply that is held back for good. With NONE both routes answer and a check can
    // run to its end.
    enum EStall { NONE, ACCOUNT_PAGE, FEED };
    explicit CCheckedService(EStall stall = NONE) {
        // The profile_id 123 here and the pk 123 in the feed below belong together: both replies
        // describe the same account.
        testsupport::HttpReply accountPage =
            testsupport::HttpReply::Text(R"(<script type="application/json" data-sjs>)"
                                         R"({"page_logging":{"name":"profilePage",)"
                                         R"("params":{"profile_id":"123"}}}</script>)");
        // A stalled route still records the request, so a test can wait for it to arrive and then
        // act while the check hangs on the reply.
        if (stall == ACCOUNT_PAGE)
            accountPage.headDelayMs = testsupport::HttpReply::kForever;
        server.Serve("/someone/", accountPage);
        // One item and more_available false make this a complete feed of one page. The table
        // should therefore show 1 post, and the route should be asked once.
        testsupport::HttpReply feed = testsupport::HttpReply::Text(
            R"({"items":[{"code":"A","media_type":1,"image_versions2":{"candidates":)"
            R"([{"url":"https://cdn.test/A.jpg","width":1,"height":1}]}}],)"
            R"("more_available":false,"user":{"pk":"123","username":"someone"}})",
            200, "application/json");
        if (stall == FEED)
            feed.headDelayMs = testsupport::HttpReply::kForever;
        server.Serve("/api/v1/feed/user/someone/username/", feed);
    }

    QString Host() const { return u"127.0.0.1:%1"_s.arg(server.Port()); }
    // The API on the server (or, with the web host only, the pages there),
    // asked without pauses.
    bool WriteSettings(const QString& startupFolder, bool webHostOnly = false) const {
        const QString host =
            webHostOnly ? u"网站主机=%1\n"_s.arg(Host()) : u"接口地址=http://%1\n"_s.arg(Host());
        const QString ini = u"[Instagram]\n"_s + host + u"翻页间隔最小=0\n翻页间隔最大=0\n"_s;
        // Call this before the window starts, as the tests do, and check the result: without the
        // file the window would not be pointed at this server.
        return testsupport::WriteAll(startupFolder + u"/下载器扩展设置.ini"_s, ini.toUtf8());
    }

    // Public so that the tests can ask which requests arrived. The service is a local of each test
    // while the window belongs to the fixture, so the tests close the dialog before the service
    // goes out of scope.
    testsupport::HttpTestServer server;
};

class ServiceCheckWindowTest : public WindowTest {
protected:
    // The check as the user starts it: the menu line, with the address box's text.
    CDlgServiceCheck* StartCheck(const QString& address) {
        // The text goes in first because the check is about whatever the address box holds when
        // the menu line is triggered.
        TypeAddress(address);
        QAction* action = window->Menu()->Action(ID_CHECK_SERVICE);
        // A missing action ends in nullptr, which the callers catch with ASSERT_NE, so the test
        // fails there and does not crash.
        if (!action)
            return nullptr;
        // trigger() runs directly connected slots before it returns. The search below therefore
        // needs a dialog that is opened without blocking in a loop of its own.
        action->trigger();
        // findChild returns a single match, so an earlier dialog has to be destroyed before the
        // next check starts, or the old one could be returned.
        return window->findChild<CDlgServiceCheck*>();
    }

    static QString Status(const CDlgServiceCheck* dialog) {
        // The label is found by its object name, as are the other parts below. These names must
        // stay the same as the ones the dialog gives its widgets.
        return dialog->findChild<QLabel*>(u"checkStatus"_s)->text();
    }
    static QTableWidget* Table(const CDlgServiceCheck* dialog) {
        return dialog->findChild<QTableWidget*>(u"checkTable"_s);
    }
    static QStringList Row(const QTableWidget* table, int row) {
        QStringList cells;
        // A cell without an item becomes an empty string and is not skipped, so a position in the
        // list is always the column number. The tests rely on this with at(2), at(4) and mid(1,
        // 3).
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    }
    static QString Heading(const CDlgServiceCheck* dialog) {
        return dialog->findChild<QLabel*>(u"checkHeading"_s)->text();
    }
    static QPushButton* CopyButton(const CDlgServiceCheck* dialog) {
        return dialog->findChild<QPushButton*>(u"copyCheck"_s);
    }

    // Closes the dialog the way its button does and waits until it is gone.
    static bool CloseAndWait(CDlgServiceCheck* dialog) {
        // QPointer turns null when the object is destroyed, so the wait covers the deletion of the
        // dialog and not just its hiding. The caller's own pointer must not be used after a
        // successful return.
        const QPointer<CDlgServiceCheck> watched(dialog);
        dialog->findChild<QPushButton*>(u"closeCheck"_s)->click();
        // qWaitFor keeps the event loop turning, which a deferred deletion needs. It gives false
        // if the dialog still exists after 5 seconds.
        return QTest::qWaitFor([&watched] { return watched.isNull(); }, 5000);
    }

    QString FeedbackPage() {
        // The command is sent on each call, also when the help window is already open, so the text
        // is read after the window has handled a fresh request.
        window->OnCommand(ID_FEEDBACK);
        // Without a help window the result is empty, and a test that looks for a text in it fails.
        return window->HelpWindow() ? window->HelpWindow()->Browser()->toPlainText() : QString();
    }
};

TEST_F(ServiceCheckWindowTest, TheToolsMenuLineOpensTheCheckAndSaysWhenTheBoxHoldsNoAccount) {
    StartReadyWindow();
    QAction* action = window->Menu()->Action(ID_CHECK_SERVICE);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), u"检测 Instagram 连接"_s);
    // An action knows the widgets it was added to. Searching these for a menu with the right title
    // proves where the line sits without opening the menu bar.
    const QList<QObject*> menus = action->associatedObjects();
    EXPECT_TRUE(std::any_of(menus.cbegin(), menus.cend(), [](QObject* object) {
        // The cast gives null for an associated object that is not a menu, hence the test of the
        // pointer before the title is read.
        const auto* menu = qobject_cast<QMenu*>(object);
        return menu && menu->title() == u"<辅助功能>(&T)"_s;
    }));

    // Four ways to hold no account: an empty box, an account-like path on another host, a post and
    // a story address. The last one does contain an account name and must still be turned down.
    for (const QString& address : {QString(), u"https://example.com/someone/"_s,
                                   u"https://www.instagram.com/p/C1a2B3c4D5e/"_s,
                                   u"https://www.instagram.com/stories/someone/"_s}) {
        CDlgServiceCheck* dialog = StartCheck(address);
        ASSERT_NE(dialog, nullptr) << address.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(Status(dialog).contains(u"地址栏中没有 Instagram 账号地址"_s))
            << address.toStdString();
        // isHidden() is true just when the button itself is hidden. !isVisible() would also hold
        // if merely a parent were not shown.
        EXPECT_TRUE(CopyButton(dialog)->isHidden());
        // The next round searches for the dialog again, so this one has to be gone first.
        ASSERT_TRUE(CloseAndWait(dialog));
    }
    // Four dialogs were opened, yet none of them asked anything, so there is still no table to
    // carry.
    EXPECT_TRUE(FeedbackPage().contains(kNoCheckYet));
}

TEST_F(ServiceCheckWindowTest, ACheckShowsTheTableCopiesItAndTheFeedbackPageCarriesIt) {
    CCheckedService service;
    ASSERT_TRUE(service.WriteSettings(profile.path()));
    StartReadyWindow();
    // The feedback page open before the check is brought up to date by it.
    ASSERT_TRUE(FeedbackPage().contains(kNoCheckYet));

    CDlgServiceCheck* dialog = StartCheck(kAccountAddress);
    ASSERT_NE(dialog, nullptr);
    // Read directly after the trigger, before the test lets the event loop run again, so this is
    // the state the dialog opens in.
    EXPECT_EQ(Status(dialog), u"正在检测…"_s);
    EXPECT_FALSE(CopyButton(dialog)->isEnabled());
    // The copy button becomes enabled when there is a finished report, which makes it the sign
    // that the check is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopyButton(dialog)->isEnabled(); }, 10000));

    // A table with its headings, a row per route; the verdict once, above it.
    const QTableWidget* shown = Table(dialog);
    QStringList headings;
    for (int column = 0; column < shown->columnCount(); ++column)
        headings.append(shown->horizontalHeaderItem(column)->text());
    // The order matters to the checks below, which address the cells by column: 0 route, 1
    // request, 2 reply, 3 posts, 4 time.
    EXPECT_EQ(headings, (QStringList{u"途径"_s, u"请求"_s, u"答复"_s, u"帖子"_s, u"用时"_s}));
    QStringList routes;
    // Stays -1 if the route is not found, and the ASSERT_GE below then stops the test before the
    // row is read.
    int feedRow = -1;
    for (int row = 0; row < shown->rowCount(); ++row) {
        routes.append(Row(shown, row).constFirst());
        if (routes.constLast() == u"用户名动态"_s)
            feedRow = row;
    }
    EXPECT_TRUE(routes.contains(u"账号页面"_s)) << routes.join(u',').toStdString();
    ASSERT_GE(feedRow, 0) << routes.join(u',').toStdString();
    const QStringList feed = Row(shown, feedRow);
    // mid(1, 3) takes columns 1 to 3: the request, the reply and the number of posts, here the one
    // item that the service's feed holds.
    EXPECT_EQ(feed.mid(1, 3),
              (QStringList{u"http://%1/api/v1/feed/user/someone/username/"_s.arg(service.Host()),
                           u"成功"_s, u"1"_s}));
    // The time differs from run to run, so its unit is all that can be compared.
    EXPECT_TRUE(feed.at(4).endsWith(u" ms"_s));
    EXPECT_TRUE(Status(dialog).startsWith(u"结论：正常"_s));
    EXPECT_EQ(Heading(dialog),
              u"检测账号：someone（未登录）\n询问的主机：http://%1"_s.arg(service.Host()));
    // The feed is complete after one page, so a second request would mean that the check asks more
    // than it needs.
    EXPECT_EQ(service.server.RequestsTo("/api/v1/feed/user/someone/username/").size(), 1);

    CopyButton(dialog)->click();
    const QString table = QGuiApplication::clipboard()->text();
    // The copied text separates cells with tabs. The second line stops after the tab behind the
    // post count because the time that follows is not predictable.
    for (const QString& line :
         {u"检测账号：someone（未登录）\n询问的主机：http://%1\n"_s.arg(service.Host()),
          u"用户名动态\thttp://%1/api/v1/feed/user/someone/username/\t成功\t1\t"_s.arg(
              service.Host())})
        EXPECT_TRUE(table.contains(line)) << line.toStdString() << "\n" << table.toStdString();
    // The verdict stands above the table in the dialog and must not be repeated in the copied
    // text.
    EXPECT_EQ(table.count(u"结论："_s), 1);
    // The login ends the report as kestrel-cli's --check-service names it.
    EXPECT_TRUE(table.endsWith(u"\nlogin=none\naccount=\n"_s)) << table.toStdString();
    EXPECT_EQ(CopyButton(dialog)->text(), u"已复制"_s);
    // The changed label is a passing confirmation, and the button has to return to its first text
    // by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CopyButton(dialog)->text() == u"复制"_s; }, 5000));

    const QString tableLine = table.section(u'\n', 2, 2);
    ASSERT_TRUE(CloseAndWait(dialog));
    // The browser is read without sending the feedback command again. That proves the check itself
    // updated the page that was already open.
    const QString page = window->HelpWindow()->Browser()->toPlainText();
    EXPECT_FALSE(page.contains(kNoCheckYet));
    EXPECT_TRUE(page.contains(tableLine)) << page.toStdString();
    EXPECT_TRUE(FeedbackPage().contains(u"结论：正常"_s));
    window->HelpWindow()->findChild<QPushButton*>(u"copyReport"_s)->click();
    // This click has overwritten the clipboard, so the comparison uses the copy of the table taken
    // earlier.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(table));
}

TEST_F(ServiceCheckWindowTest, ClosingTheDialogDuringTheCheckEndsItAtOnceAndKeepsNoTable) {
    CCheckedService service(CCheckedService::ACCOUNT_PAGE);
    ASSERT_TRUE(service.WriteSettings(profile.path()));
    StartReadyWindow();
    CDlgServiceCheck* dialog = StartCheck(kAccountAddress);
    ASSERT_NE(dialog, nullptr);
    // Closing before the request has arrived would test an idle worker. The wait makes sure that
    // the check is really held up in the account page.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !service.server.RequestsTo("/someone/").isEmpty(); }, 10000));
    {
        // The account page never answers: only the cancel ends the worker.
        const CWatchdog watchdog("closing the check", std::chrono::seconds(20));
        // The wait inside has its own limit of 5 seconds, but that works only while the window
        // thread runs. If closing blocks that thread, the watchdog ends the program after 20
        // seconds.
        ASSERT_TRUE(CloseAndWait(dialog));
    }
    // A check that was cut short must leave the feedback page as if none had been made.
    EXPECT_TRUE(FeedbackPage().contains(kNoCheckYet));
}

TEST_F(ServiceCheckWindowTest, RowsShowAsTheRoutesAnswerAndTheWebHostIsAsked) {
    // Only the web host is configured, as with the demo: the check asks it,
    // as the listing does, and says so.
    CCheckedService service(CCheckedService::FEED);
    // With true the settings hold the web host and no API address.
    ASSERT_TRUE(service.WriteSettings(profile.path(), true));
    StartReadyWindow();
    CDlgServiceCheck* dialog = StartCheck(kAccountAddress);
    ASSERT_NE(dialog, nullptr);
    // The heading is read while the check still runs, so the host must be known before the first
    // reply.
    EXPECT_TRUE(Heading(dialog).endsWith(u"询问的主机：http://%1"_s.arg(service.Host())))
        << Heading(dialog).toStdString();
    // The feed never answers, yet the lookups before it are on show.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !service.server.RequestsTo("/api/v1/feed/user/someone/username/").isEmpty(); },
        10000));
    // The request reaches the server on its own path, and the row may get to the table a little
    // later, hence a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Table(dialog)->rowCount() > 0; }, 5000));
    EXPECT_EQ(Row(Table(dialog), 0).constFirst(), u"账号页面"_s);
    EXPECT_EQ(Row(Table(dialog), 0).at(2), u"成功"_s);
    // One finished row must not be taken for a finished check: the status stays and copying
    // remains off while the feed hangs.
    EXPECT_EQ(Status(dialog), u"正在检测…"_s);
    EXPECT_FALSE(CopyButton(dialog)->isEnabled());

    // Resizable, and no larger than the room on its screen.
    const QSize room = RoomOnScreen(dialog, dialog->screen());
    EXPECT_LE(dialog->width(), room.width());
    EXPECT_LE(dialog->height(), room.height());
    // The hint is the smallest width the layout asks for. A long address in a row must not push it
    // up to 600 or more, or the user could not make the dialog narrow.
    EXPECT_LT(dialog->minimumSizeHint().width(), 600);
    // The feed is still unanswered here, so this too closes a running check, and it does so while
    // the service exists.
    ASSERT_TRUE(CloseAndWait(dialog));
}

TEST(ServiceCheckReport, TheVerdictSaysWhichHalfFailed) {
    // The two rows differ in the second value, true for the lookup and false for the feed, and in
    // the posts: -1 for the lookup, 2 for the feed.
    const ST_ROUTEPROBE lookup{u"账号页面"_s, true, u"http://x/someone/"_s, u"成功"_s, -1, true, 5};
    const ST_ROUTEPROBE feed{u"用户名动态"_s, false, u"http://x/f/"_s, u"成功"_s, 2, true, 7};
    ST_ROUTEPROBE lookupFailed = lookup;
    // The reply text still says 成功, so the verdict has to follow from this flag and not from the
    // text.
    lookupFailed.worked = false;
    ST_ROUTEPROBE feedEmpty = feed;
    // The feed still counts as having worked, but with 0 posts. The verdict must treat that as a
    // feed that gave nothing.
    feedEmpty.posts = 0;
    struct ST_CASE {
        QList<ST_ROUTEPROBE> rows;
        QString verdict;
    };
    // The four pairings of a good or bad lookup with a good or empty feed, then an empty list,
    // which must not be reported as a failure of the account.
    for (const ST_CASE& item : {
             ST_CASE{{lookup, feed}, u"结论：正常，能找到这个账号，也能获取它的帖子。"_s},
             ST_CASE{{lookup, feedEmpty},
                     u"结论：异常，能找到这个账号，但没有一种方式获取到它的帖子。"_s},
             ST_CASE{{lookupFailed, feed},
                     u"结论：异常，获取到了帖子，但没有一种方式找到这个账号的编号。"_s},
             ST_CASE{{lookupFailed, feedEmpty},
                     u"结论：异常，既找不到这个账号，也获取不到它的帖子。"_s},
             ST_CASE{{}, u"结论：检测没有完成，没有询问任何途径。"_s},
         }) {
        // The true stands for a signed-in user and appears in the text as 已登录; the window tests
        // above cover 未登录.
        const ST_SERVICECHECKREPORT report =
            MakeServiceCheckReport(u"someone"_s, true, u"http://x"_s, item.rows);
        EXPECT_EQ(report.verdict, item.verdict);
        // Fixes the order of the parts: account, host, table, verdict. The table must bring its
        // own final line break, since none is added before the verdict.
        EXPECT_EQ(report.text, u"检测账号：someone（已登录）\n询问的主机：http://x\n"_s +
                                   report.table + item.verdict + u'\n');
    }
}

} // namespace
} // namespace windowtest
