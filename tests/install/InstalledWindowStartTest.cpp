// The window started as the installed program starts it (CKestrelApp with the
// command line of "kestrel"): with English chosen in its settings folder (the
// folder given with and without a trailing separator, and the per-user
// folder), and with a login its login window stored there.
// A process holds one application object in its life, so every start runs in
// a child process of its own (a death test that ends well) and tells its texts
// on standard error. The browser engine waits for the first login window.
#include "app/KestrelApp.h"
#include "window/ControlIds.h"
#include "window/KestrelDlg.h"
#include "window/MainMenu.h"

#include "../unit/net/BrowserCookieFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>

#include <cstdio>
#include <cstdlib>

namespace {

void WriteEnglishChoice(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(testsupport::WriteAll(QDir(folder).filePath(QStringLiteral("下载器扩展设置.ini")),
                                      "[界面]\r\n语言=en\r\n"));
}

// Runs the program with these arguments until its main window shows, writes
// its button's text, menu titles and status line to standard error, closes it
// and ends the process with the program's exit code.
[[noreturn]] void RunKestrel(QStringList arguments) {
    arguments.prepend(QStringLiteral("kestrel"));
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(bytes.size());

    QStringList shown;
    QString status;
    bool engine = false;
    CKestrelApp app(argc, argv.data());
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (++waited > 300) {
            QCoreApplication::exit(3);
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<CKestrelDlg*>(widget);
            if (!window || !window->isVisible())
                continue;
            shown.append(qobject_cast<QAbstractButton*>(window->Control(IDC_GET_LIST))->text());
            status = qobject_cast<QLabel*>(window->Control(IDC_STATUS))->text();
            if (const auto* menu = window->findChild<CMainMenu*>()) {
                for (const QAction* action : menu->actions())
                    shown.append(action->text());
            }
            engine = app.findChild<QWebEngineProfile*>() != nullptr;
            poll.stop();
            window->reject();
        }
    });
    poll.start(50);
    const int exitCode = app.Run();
    std::fprintf(stderr, "shown:[%s]\nengine:[%s]\nstatus:[%s]\n",
                 shown.join(QLatin1Char('|')).toUtf8().constData(),
                 engine ? "started" : "not started", status.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(exitCode);
}

class InstalledWindowStart : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_TRUE(root.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
    }
    // The button, then menu titles of Latin letters only.
    static constexpr char kEnglish[] = R"(shown:\[Get albums(\|[][<>&A-Za-z /]+)+\])";
    QTemporaryDir root;
};

TEST_F(InstalledWindowStart, EnglishChosenInTheProfileFolderWithOrWithoutSeparator) {
    const QString profile = root.filePath(QStringLiteral("profile"));
    WriteEnglishChoice(profile);
    for (const QString& given : QStringList{profile, profile + QLatin1Char('/')}) {
        SCOPED_TRACE(given.toStdString());
        EXPECT_EXIT(RunKestrel({QStringLiteral("--profile"), given}), ::testing::ExitedWithCode(0),
                    kEnglish);
    }
}

TEST_F(InstalledWindowStart, EnglishChosenInThePerUserFolder) {
    WriteEnglishChoice(root.filePath(QStringLiteral("data/Kestrel")));
    EXPECT_EXIT(RunKestrel({}), ::testing::ExitedWithCode(0), kEnglish);
}

TEST_F(InstalledWindowStart, WithoutAChoiceTheWindowSpeaksChinese) {
    const QString profile = root.filePath(QStringLiteral("profile"));
    ASSERT_TRUE(QDir().mkpath(profile));
    EXPECT_EXIT(RunKestrel({QStringLiteral("--profile"), profile}), ::testing::ExitedWithCode(0),
                "shown:\\[获取相册\\|");
    // Nor did the browser engine start: no login window was opened.
    EXPECT_EXIT(RunKestrel({QStringLiteral("--profile"), profile}), ::testing::ExitedWithCode(0),
                "engine:\\[not started\\]");
}

// The status line names the login the window uses and its account, never
// the session; the store is read without starting the browser engine.
TEST_F(InstalledWindowStart, TheStatusLineNamesTheLoginStoredByTheLoginWindow) {
    const QString profile = root.filePath(QStringLiteral("profile"));
    ASSERT_TRUE(QDir().mkpath(profile));
    EXPECT_EXIT(RunKestrel({QStringLiteral("--profile"), profile}), ::testing::ExitedWithCode(0),
                "status:\\[登录：未登录\\]");

    const QString store = profile + QStringLiteral("/login-browser");
    ASSERT_TRUE(QDir().mkpath(store));
    testsupport::WriteChromiumCookies(
        store + QStringLiteral("/Cookies"), 18,
        {{QStringLiteral(".instagram.com"),
          QStringLiteral("sessionid"),
          {},
          QStringLiteral("w1nd0w")},
         {QStringLiteral(".instagram.com"),
          QStringLiteral("ds_user_id"),
          testsupport::ChromiumValue("v10", "peanuts", {}, "777", false),
          {}}});
    EXPECT_EXIT(RunKestrel({QStringLiteral("--profile"), profile}), ::testing::ExitedWithCode(0),
                "engine:\\[not started\\]\nstatus:\\[登录：登录窗口，账号 777\\]\n");
}

} // namespace
