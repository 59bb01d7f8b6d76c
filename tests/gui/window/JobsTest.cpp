// The buttons and the control states of the list job and the download run,
// through real jobs against the loopback account, and closing the window
// while a run is under way.
#include "LoopbackAccount.h"
#include "WindowFixture.h"

#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"
#include "window/ControlIds.h"
#include "window/MainMenu.h"
#include "window/MenuCommands.h"

#include "settings/ExtendedSettings.h"

#include "settings/SettingsStore.h"

#include "util/HiddenTexts.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>

#include <thread>

namespace windowtest {
namespace {

// Runs the window's jobs against a local account whose pictures are held at pictureGate, so a test
// can look at the window in the middle of a run and then let it finish. StartWithAccount comes
// first: it writes the account's settings into the profile before the window starts, then fills in
// the folder and the address. Enter or the list button starts the listing, and the download
// follows by itself. The parameterized tests further down run no job; they call the view's
// routines directly and check the controls.
class WindowJobsTest : public WindowTest {
protected:
    void StartWithAccount(int pictures) {
        account = std::make_unique<CLoopbackAccount>(pictures);
        ASSERT_TRUE(account->WriteSettings(profile.path()));
        ASSERT_TRUE(save.isValid());
        StartReadyWindow();
        window->SavePathCombo()->SetEditText(save.path() + QLatin1Char('/'));
        window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
    }
    void TearDown() override {
        // The account goes only after the base class has torn down, so a job still running until
        // then keeps the server it talks to.
        WindowTest::TearDown();
        account.reset();
    }
    // Enter in the address box presses "获取相册".
    void PressEnterInAddressBox() {
        QTest::keyClick(window->AddressCombo()->lineEdit(), Qt::Key_Return);
    }
    // The run's end as the window shows it: the button is "下载" again and no job runs.
    bool WaitForRunEnd() {
        return QTest::qWaitFor(
            [this] {
                // Button text and idle state alone would also fit a window whose run has not
                // begun; the album count of the last run tells the two apart. It must be exactly
                // 1, so this wait suits only runs over a single album.
                return Text(IDC_DOWNLOAD) == QStringLiteral("下载") &&
                       window->Controller().DownloadJobState() == DOWNLOAD_IDLE &&
                       window->Controller().LastRunStats().albums == 1;
            },
            15000);
    }
    QStringList AlbumFiles() const {
        // The run puts the files in a folder named after the account. Before that folder exists,
        // the list is simply empty.
        return QDir(save.filePath(QStringLiteral("acct")))
            .entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir save;
    std::unique_ptr<CLoopbackAccount> account;
};

TEST_F(WindowJobsTest, EnterListsTheAccountAndTheDownloadFollows) {
    StartWithAccount(3);
    PressEnterInAddressBox();
    // The pictures are held back: the run is under way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return account->PictureRequests() > 0; }, 10000));
    // Runs the event loop a little longer, so that updates already queued for the window are shown
    // before the checks.
    QTest::qWait(20);
    EXPECT_EQ(Text(IDC_ALBUM_GROUP), QStringLiteral("相册列表(共1个)"));
    EXPECT_FALSE(Shown(IDC_NOTICE));
    EXPECT_EQ(Text(IDC_GET_LIST), QStringLiteral("获取相册"));
    EXPECT_EQ(Text(IDC_DOWNLOAD), QStringLiteral("终止下载"));
    EXPECT_TRUE(Enabled(IDC_DOWNLOAD));
    // What a run takes its input from is locked while it works. The download button stays enabled
    // because it now stops the run.
    for (int id : {IDC_SOURCE, IDC_GET_LIST, IDC_CHOOSE_FOLDER, IDC_ADDRESS, IDC_SAVE_PATH})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(IDC_THUMBNAIL_MODE));
    EXPECT_TRUE(Enabled(IDC_OPEN_FOLDER));
    // What the listing refreshed of the login is kept at its end, and again
    // at the download's.
    EXPECT_EQ(recorded.runsEnded, 1);

    account->pictureGate.Open();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(recorded.runsEnded, 2);
    EXPECT_EQ(Text(IDC_DOWNLOAD), QStringLiteral("下载"));
    // The final progress text may be shown later than the idle state, so it gets a wait of its
    // own.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return Text(IDC_PROGRESS) == QStringLiteral("共1个相册，列出3张，已下载3张，失败0张");
        },
        2000))
        << Text(IDC_PROGRESS).toStdString();
    for (int id :
         {IDC_SOURCE, IDC_GET_LIST, IDC_CHOOSE_FOLDER, IDC_ADDRESS, IDC_SAVE_PATH, IDC_DOWNLOAD})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(AlbumFiles().size(), 3);
    // The address joined the history; without a configured page there is no closing question.
    EXPECT_TRUE(window->AddressCombo()->StoredItems().contains(ACCOUNT_ADDRESS));
    EXPECT_TRUE(recorded.questions.isEmpty());
}

TEST_F(WindowJobsTest, AFolderTypedForARunIsRememberedAsAChosenOneIs) {
    StartWithAccount(1);
    // Nothing is checked in the middle of this run, so the gate is opened in advance and the
    // pictures are never held.
    account->pictureGate.Open();
    // Typed without the closing separator, as people type.
    const QString typed = save.filePath(QStringLiteral("typed"));
    // Removes the folder that StartWithAccount put in; the keystrokes would otherwise be added to
    // it.
    window->SavePathCombo()->lineEdit()->clear();
    QTest::keyClicks(window->SavePathCombo()->lineEdit(), typed);
    PressEnterInAddressBox();
    ASSERT_TRUE(WaitForRunEnd());
    // What the run told the window before it ended is shown by now.
    QCoreApplication::processEvents();
    // The folder is remembered with the separator the typed text lacked: ".../typed" is stored as
    // ".../typed/".
    const QString folder = typed + QLatin1Char('/');
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("acct")).isDir());
    // One entry only: the folder StartWithAccount had set was replaced before a run used it, so it
    // must not appear in the history.
    EXPECT_EQ(HistoryItems(window->Controller().Settings(), HISTORY_SAVE_PATH),
              QStringList{folder});
    EXPECT_EQ(window->SavePathCombo()->StoredItems(), QStringList{folder});

    // The next start offers it.
    window->close();
    // The second window starts on the same profile, so the folder it offers can only come from
    // what the first one saved.
    window.reset();
    StartReadyWindow();
    EXPECT_EQ(window->SavePathCombo()->currentText(), folder);
    EXPECT_EQ(window->SavePathCombo()->StoredItems(), QStringList{folder});
}

TEST_F(WindowJobsTest, TheDownloadButtonStopsTheRun) {
    // Twelve pictures, so that a stop can leave some not yet started; the check for fewer than 12
    // files rests on that.
    StartWithAccount(12);
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return account->PictureRequests() > 0; }, 10000));
    auto* download = window->ControlAs<QPushButton>(IDC_DOWNLOAD);
    // The server can see a picture request before the window has handled the change of its button,
    // and a click on a disabled button does nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return download->isEnabled(); }, 2000));
    download->click();
    // With the gate still shut the run cannot finish its pictures, so the stopping state lasts
    // long enough to be checked, also after the second click.
    EXPECT_EQ(window->Controller().DownloadJobState(), DOWNLOAD_STOP_REQUESTED);
    download->click(); // a second click keeps it stopping
    EXPECT_EQ(window->Controller().DownloadJobState(), DOWNLOAD_STOP_REQUESTED);

    account->pictureGate.Open();
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(window->Controller().DownloadJobState(), DOWNLOAD_IDLE);
    // Only the downloads already under way finished.
    EXPECT_LT(AlbumFiles().size(), 12);
    // The row says so: its count is what was listed by then.
    QCoreApplication::processEvents();
    const CMyGridCtrl& grid = window->findChild<CAlbumGrid*>()->Grid();
    EXPECT_EQ(grid.CellText(0, 3), QStringLiteral("已停止"));
    EXPECT_TRUE(grid.item(0, 3)->toolTip().contains(QStringLiteral("停止前已列出")));
}

TEST_F(WindowJobsTest, ClosingDuringARunStopsItWithoutWaitingForThePictures) {
    StartWithAccount(6);
    recorded.answer = [](const QString&) { return true; }; // yes, quit
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return account->PictureRequests() > 0; }, 10000));
    QElapsedTimer clock;
    clock.start();
    // The gate is never opened in this test, so close has to end the run while its downloads are
    // still held.
    window->close();
    EXPECT_LT(clock.elapsed(), 8000); // the held pictures are not waited for
    EXPECT_EQ(window->Controller().DownloadJobState(), DOWNLOAD_IDLE);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_EQ(recorded.questions, QStringList{QStringLiteral("正在下载，确定要退出吗？")});
}

TEST_F(WindowJobsTest, ClosingAnswersTheRunsLastQuestionWithNo) {
    // A configured page: the run ends with its question.
    config.items = {QString(), QString(), QString(), QStringLiteral("http://127.0.0.1:9/tips")};
    StartWithAccount(0);
    account->pictureGate.Open();
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    // The run ends on its own thread and asks its question; the window thread
    // does not look at it before it closes.
    CKestrelController& controller = window->Controller();
    // Sleeps instead of using qWaitFor, which would run the event loop and deliver the question
    // before the window closes. The limit is 1000 rounds of 10 ms, about 10 seconds.
    for (int i = 0; i < 1000 && !(controller.LastRunStats().albums == 1 &&
                                  controller.DownloadJobState() == DOWNLOAD_IDLE);
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(controller.LastRunStats().albums, 1);
    // The run may turn idle just before it asks, so its thread gets a little more time to queue
    // the question.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    window->close();
    // Delivers what was queued before the close. A question that still reached the user here would
    // be recorded and fail the next check. No quit question is expected either, as the run had
    // already ended.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorded.questions.isEmpty());
}

// One view routine and the state it must leave behind. Controls a case does not list are not
// checked. The name becomes part of the test's name in GoogleTest, so it must be unique and made
// of letters and digits.
struct ST_UISTATECASE {
    const char* name;
    std::function<void(IKestrelView&)> call;
    QList<int> disabled;
    QList<int> enabled;
    QList<std::pair<int, QString>> texts;
};

class WindowUiStateTest : public WindowTest,
                          public ::testing::WithParamInterface<ST_UISTATECASE> {};

// Setting each named control to the opposite first is what gives the check its force: a routine
// that did nothing would otherwise pass wherever a control already stood right.
TEST_P(WindowUiStateTest, SetsTheControlsOfTheJobState) {
    StartReadyWindow();
    // Start from the opposite state of every control the case names.
    for (int id : GetParam().disabled)
        window->Control(id)->setEnabled(true);
    for (int id : GetParam().enabled)
        window->Control(id)->setEnabled(false);
    window->ControlAs<QCheckBox>(IDC_SELECT_ALL)->setChecked(true);
    GetParam().call(*window);
    // Handles whatever the routine may have queued for the window's thread before the controls are
    // read.
    QCoreApplication::processEvents();
    for (int id : GetParam().disabled)
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : GetParam().enabled)
        EXPECT_TRUE(Enabled(id)) << id;
    for (const auto& [id, text] : GetParam().texts)
        EXPECT_EQ(Text(id), text) << id;
}

// The button that starts a job also stops it, so BeginList renames 1004 but does not list it as
// disabled, and BeginDownload does the same with 1005. A listing that found nothing must leave
// 1005 disabled, as there is nothing to download; that case makes no claim about 1027 to 1029.
INSTANTIATE_TEST_SUITE_P(
    Routines, WindowUiStateTest,
    ::testing::Values(ST_UISTATECASE{"BeginList",
                                     [](IKestrelView& view) { view.BeginListUI(); },
                                     {1002, 1005, 1001, 1014, 1027, 1028, 1029, 1034, 1036, 1037},
                                     {},
                                     {{1004, QStringLiteral("终止获取")},
                                      {1011, QStringLiteral("相册列表")},
                                      {1009, QStringLiteral("正在获取相册列表，请稍等...")},
                                      {1006, QString()}}},
                      ST_UISTATECASE{"EndListWithAlbums",
                                     [](IKestrelView& view) { view.EndListUI(true); },
                                     {},
                                     {1002, 1005, 1001, 1014, 1027, 1028, 1029, 1034, 1036, 1037},
                                     {{1004, QStringLiteral("获取相册")}}},
                      ST_UISTATECASE{"EndListWithoutAlbums",
                                     [](IKestrelView& view) { view.EndListUI(false); },
                                     {1005},
                                     {1002, 1001, 1014, 1034, 1036, 1037},
                                     {{1004, QStringLiteral("获取相册")}}},
                      ST_UISTATECASE{"BeginDownload",
                                     [](IKestrelView& view) { view.BeginDownloadUI(); },
                                     {1002, 1004, 1007, 1001, 1000, 1027, 1028, 1029},
                                     {},
                                     {{1005, QStringLiteral("终止下载")}}},
                      ST_UISTATECASE{"EndDownload",
                                     [](IKestrelView& view) { view.EndDownloadUI(); },
                                     {},
                                     {1002, 1004, 1007, 1001, 1000, 1027, 1028, 1029},
                                     {{1005, QStringLiteral("下载")},
                                      {1009, QStringLiteral("下载完毕")},
                                      {1006, QString()}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The kinds checked in "同时下载" are the INI key kestrel-cli's --include
// reads: one account address then adds a row for each, and the next start
// shows the same check marks.
TEST_F(WindowJobsTest, AnAccountAddsARowForEveryKindCheckedInTheAlsoDownloadMenu) {
    StartWithAccount(1);
    account->pictureGate.Open();
    const auto checked = [this] {
        // Refreshes the check marks first, so that the answer reflects the settings and not an
        // earlier state of the menu.
        window->UpdateMenuStates();
        QList<int> commands;
        // The result follows the order of this list, not the order in which the commands were
        // triggered.
        for (int command : {ID_INCLUDE_STORIES, ID_INCLUDE_HIGHLIGHTS, ID_INCLUDE_REELS,
                            ID_INCLUDE_TAGGED, ID_INCLUDE_AVATAR}) {
            if (window->Menu()->Action(command)->isChecked())
                commands << command;
        }
        return commands;
    };
    EXPECT_TRUE(checked().isEmpty());
    // Tagged is triggered twice, on and off again, which shows that a command toggles. Stories and
    // reels remain.
    for (int command : {ID_INCLUDE_STORIES, ID_INCLUDE_TAGGED, ID_INCLUDE_REELS, ID_INCLUDE_TAGGED})
        window->Menu()->Action(command)->trigger();
    EXPECT_EQ(checked(), (QList<int>{ID_INCLUDE_STORIES, ID_INCLUDE_REELS}));
    // The file also names posts, the account's own pictures, for which no command was triggered.
    EXPECT_TRUE(testsupport::ReadAll(ExtendedSettingsFilePath(profile.path()))
                    .contains("同时下载=posts,stories,reels"));

    PressEnterInAddressBox();
    // WaitForRunEnd does not fit here, as it expects a run over one album. Three rows are due: the
    // account itself, its stories and its reels. The rows can be there while a job still runs, so
    // both jobs must be idle as well.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return window->Controller().Albums().Count() == 3 &&
                   window->Controller().ListJobState() == LIST_IDLE &&
                   window->Controller().DownloadJobState() == DOWNLOAD_IDLE;
        },
        15000));
    QStringList names;
    for (int i = 0; i < window->Controller().Albums().Count(); ++i)
        names << window->Controller().Albums().At(i).albumName;
    // The rows keep the order of the INI key: posts under the plain account name, then stories,
    // then reels.
    EXPECT_EQ(names, (QStringList{QStringLiteral("acct"), QStringLiteral("acct 快拍"),
                                  QStringLiteral("acct Reels")}));

    // A new window on the same profile has to read the check marks back from the settings.
    window->close();
    window.reset();
    StartReadyWindow();
    EXPECT_EQ(checked(), (QList<int>{ID_INCLUDE_STORIES, ID_INCLUDE_REELS}));
}

// Needs no account, because the routine is called without a job behind it. The box is ticked first
// so that its clearing can be seen.
TEST_F(WindowTest, BeginListHidesTheNoticeAndUnticksSelectAll) {
    StartReadyWindow();
    window->ControlAs<QCheckBox>(IDC_SELECT_ALL)->setChecked(true);
    window->BeginListUI();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Shown(IDC_NOTICE));
    EXPECT_FALSE(window->ControlAs<QCheckBox>(IDC_SELECT_ALL)->isChecked());
}

} // namespace
} // namespace windowtest
