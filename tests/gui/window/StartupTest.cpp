// Start-up: hidden until the configuration is in, the address and save folder
// the window starts with, the source combo and the update check.
#include "WindowFixture.h"

#include "app/AppOptions.h"
#include "app/SplashScreenEx.h"
#include "window/ControlIds.h"

#include "settings/SettingsStore.h"
#include "util/HiddenTexts.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace windowtest {
namespace {

using WindowStartupTest = WindowTest;

// Starts the window under different conditions and checks what it takes from each: a loader still
// busy, a configuration with names or a newer version, the clipboard, an address option, the
// start-up folder and the saved history. Those inputs are set before the window starts, since they
// are read during start-up. StartWindow returns while loading is still going on, whereas
// StartReadyWindow leads straight to a window that can be used. The last test checks the command
// line parser alone, without a window.
TEST_F(WindowStartupTest, StaysHiddenAndDeafUntilTheConfigurationArrives) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    ST_STARTUPOPTIONS options = Options();
    options.showSplash = true;
    // Holds the loader back until the test lets go or the window aborts it. Nothing signals the
    // condition variable, so the 10 ms limit on each wait is what makes the loop look at both
    // flags again.
    options.loadRemoteConfig = [&](const QString&, const std::atomic<bool>* abort) {
        std::unique_lock lock(mutex);
        while (!release && !abort->load())
            released.wait_for(lock, std::chrono::milliseconds(10));
        return ST_REMOTECONFIG{};
    };
    StartWindow(std::move(options));
    // Gives events a chance to run, so that a window shown too early would be caught.
    QTest::qWait(50);
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(window->Splash(), nullptr);
    EXPECT_TRUE(window->Splash()->isVisible());

    window->AddressCombo()->SetEditText(QStringLiteral("http://www.instagram.com/early"));
    // The address is valid, so a click that got through would start a list job; the idle state,
    // empty album list and missing messages show that it was ignored.
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    QTest::qWait(50);
    EXPECT_EQ(window->Controller().ListJobState(), LIST_IDLE);
    EXPECT_EQ(window->Controller().Albums().Count(), 0);
    EXPECT_TRUE(recorded.messages.isEmpty());

    {
        // The loader reads the flag under this mutex, so it is set under it too. The inner scope
        // frees the lock before the wait below, or the loader could never return.
        std::lock_guard lock(mutex);
        release = true;
    }
    ASSERT_TRUE(WaitForReady());
    // The splash may outlast the moment the window is ready, so its end is polled.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->Splash() == nullptr; }, 2000));
    // Without a configuration the source table names the sources.
    const auto* sources = window->ControlAs<QComboBox>(IDC_SOURCE);
    EXPECT_EQ(sources->count(), 19);
    EXPECT_EQ(sources->currentIndex(), 17);
    EXPECT_EQ(window->CurrentSource(), 17);
    EXPECT_FALSE(Shown(IDC_QQ_SUBKIND));
    EXPECT_FALSE(Shown(IDC_UPDATE_LINK));
    // No configuration service: nothing checked the version, so nothing claims it is the newest.
    EXPECT_TRUE(Text(IDC_VERSION_TEXT).isEmpty()) << Text(IDC_VERSION_TEXT).toStdString();
    EXPECT_TRUE(recorded.webAddresses.isEmpty());
}

TEST_F(WindowStartupTest, TakesSourceNamesAndNumbersFromTheConfiguration) {
    for (int i = 0; i < 19; ++i)
        config.sourceNames << QStringLiteral("源%1").arg(i);
    config.items = {QStringLiteral("14.09.25.01#today"),
                    QStringLiteral("http://127.0.0.1:9/u"),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString()};
    // These two numbers come back joined by an underscore at the end of the version text, as 2_3.
    config.serverNumber = 2;
    config.entryNumber = 3;
    StartReadyWindow();
    EXPECT_EQ(Text(IDC_SOURCE), QStringLiteral("源17"));
    EXPECT_TRUE(Text(IDC_VERSION_TEXT).endsWith(QStringLiteral("\tSrv Info:2_3")));
    EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(WindowStartupTest, ANewerVersionAnnouncesItselfOpensTheUpdatePageAndEnds) {
    config.items = {QStringLiteral("14.09.25.02"),
                    QStringLiteral("http://127.0.0.1:9/update"),
                    QString(),
                    QString(),
                    QString(),
                    QString(),
                    QString()};
    StartReadyWindow();
    EXPECT_TRUE(Shown(IDC_UPDATE_LINK));
    EXPECT_EQ(recorded.messages, QStringList{DecodeHiddenText(HiddenText::UpdateNotice)});
    EXPECT_EQ(recorded.webAddresses, QStringList{QStringLiteral("http://127.0.0.1:9/update")});
    // The window closes by itself some time after the announcement, so its closing state is waited
    // for before visibility is checked.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->IsClosing(); }, 3000));
    EXPECT_FALSE(window->isVisible());
    // The window asked the main loop to end the program. No main loop runs
    // in this test program, so the request would stay and end every later
    // local loop (a context menu's, a dialog's) at once: one short pass of
    // the main loop takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct ST_CLIPBOARDCASE {
    const char* name;
    QString clipboard;
    QString expected;
};

class ClipboardTest : public WindowTest, public ::testing::WithParamInterface<ST_CLIPBOARDCASE> {};

TEST_P(ClipboardTest, OffersAShortClipboardTextAsTheAddress) {
    // Set before the window starts, because the text is offered as the address during start-up.
    QGuiApplication::clipboard()->setText(GetParam().clipboard);
    StartReadyWindow();
    // The box and the controller must agree, as a job started now would work from the address held
    // there.
    EXPECT_EQ(window->AddressCombo()->currentText(), GetParam().expected);
    EXPECT_EQ(window->Controller().AddressText(), GetParam().expected);
}

// The limit lies between 199 characters, still taken, and 200, which leaves the address empty.
// Blanks are trimmed from both ends, so a text of blanks alone gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardTest,
    ::testing::Values(ST_CLIPBOARDCASE{"trimmed", QStringLiteral("  http://www.instagram.com/a \n"),
                                       QStringLiteral("http://www.instagram.com/a")},
                      ST_CLIPBOARDCASE{"chars199", QString(199, QLatin1Char('x')),
                                       QString(199, QLatin1Char('x'))},
                      ST_CLIPBOARDCASE{"chars200", QString(200, QLatin1Char('x')), QString()},
                      ST_CLIPBOARDCASE{"blanks", QStringLiteral(" \t \n"), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowStartupTest, TheAddressOptionWinsOverTheClipboard) {
    // This text would be accepted on its own, so only the order of precedence can put the option's
    // address in the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("http://www.instagram.com/clip"));
    ST_STARTUPOPTIONS options = Options();
    options.address = QStringLiteral("http://www.instagram.com/kestrel_demo");
    StartReadyWindow(std::move(options));
    EXPECT_EQ(window->AddressCombo()->currentText(),
              QStringLiteral("http://www.instagram.com/kestrel_demo"));
}

TEST_F(WindowStartupTest, AProgramInATemporaryFolderSavesIntoTheDocumentsFolder) {
    // The path runs through AppData/Local/Temp, unlike the plain profile folder in the next test,
    // and that moves the save folder elsewhere.
    const QString temporary = profile.filePath(QStringLiteral("AppData/Local/Temp/kestrel"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    StartReadyWindow(Options(temporary));
    // The box shows native separators and a closing one, so the expected path is built the same
    // way.
    const QString merlinbox = QDir::toNativeSeparators(documents.path()) + QDir::separator() +
                              QStringLiteral("Merlinbox") + QDir::separator();
    EXPECT_EQ(window->SavePathCombo()->currentText(), merlinbox);
    EXPECT_TRUE(QDir(merlinbox).exists());
    // The settings still live in the start-up folder itself.
    EXPECT_TRUE(QFile::exists(temporary + QStringLiteral("/soft.dat")));
}

TEST_F(WindowStartupTest, SavesIntoTheStartupFolderUnlessTheHistoryNamesAnother) {
    StartReadyWindow();
    const QString startup = QDir::toNativeSeparators(profile.path()) + QDir::separator();
    EXPECT_EQ(window->SavePathCombo()->currentText(), startup);
    window->close();
    // The first window must be gone before the file is edited, or a later save by it could undo
    // the edit.
    window.reset();

    SettingsBlock block{};
    // Loads the stored settings first, so that saving the block again changes the history and
    // keeps the rest.
    LoadSettings(startup, block);
    ASSERT_TRUE(AddHistory(HISTORY_SAVE_PATH, block, QStringLiteral("/srv/pictures/")));
    ASSERT_TRUE(SaveSettingsFile(startup, block));
    StartReadyWindow();
    EXPECT_EQ(window->SavePathCombo()->currentText(), QStringLiteral("/srv/pictures/"));
    // The start-up folder was only a default: the history holds the one path added here and not
    // that folder.
    EXPECT_EQ(window->SavePathCombo()->StoredItems(),
              QStringList{QStringLiteral("/srv/pictures/")});
}

TEST(AppOptionsTest, ReadsAddressAndProfile) {
    // The parser gets a list that begins with the program's name, as on a real command line, so
    // the cases can leave it out.
    const auto parse = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("kestrel"));
        return ParseAppOptions(arguments);
    };
    const ST_APPOPTIONS both = parse({QStringLiteral("--address"), QStringLiteral("http://a/b"),
                                      QStringLiteral("--profile"), QStringLiteral("/p")});
    EXPECT_EQ(both.address, QStringLiteral("http://a/b"));
    EXPECT_EQ(both.profile, QStringLiteral("/p"));
    EXPECT_TRUE(both.error.isEmpty());
    // An option without its value and an unknown option both have to be reported in error.
    EXPECT_FALSE(parse({QStringLiteral("--address")}).error.isEmpty());
    EXPECT_FALSE(parse({QStringLiteral("--bogus")}).error.isEmpty());
    EXPECT_TRUE(parse({QStringLiteral("--help")}).help);
}

} // namespace
} // namespace windowtest
