// The two timing faults between the window thread and the jobs, each driven
// into its worst order and repeated 50 times (bounded in time; a watchdog
// ends the program if the window thread hangs):
// - a Download click delivered while the closing question of the run before
//   is pending must start the next run, not wait for the old run's thread,
//   which waits for the window thread to answer;
// - the grid reset of a second "获取相册" that reaches the window thread only
//   after the list job chose its albums must not empty the run's album set.
#include "LoopbackAccount.h"
#include "Watchdog.h"
#include "WindowFixture.h"

#include "window/ControlIds.h"

#include "grid/AlbumGrid.h"
#include "util/HiddenTexts.h"

#include <QElapsedTimer>

namespace windowtest {
namespace {

constexpr int kRounds = 50;
constexpr qint64 kLoopLimitMs = 240000;

class WindowTimingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        account = std::make_unique<CLoopbackAccount>(1);
        account->pictureGate.Open();
        ASSERT_TRUE(account->WriteSettings(profile.path()));
        ASSERT_TRUE(save.isValid());
        // A configured page, so that every run ends with the closing question.
        config.items = {QString(), QString(), QString(), QStringLiteral("http://127.0.0.1:9/tips")};
    }
    void TearDown() override {
        WindowTest::TearDown();
        account.reset();
    }
    void PrepareWindow() {
        window->SavePathCombo()->SetEditText(save.path() + QLatin1Char('/'));
        window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
    }
    bool BothJobsIdle() const {
        return window->Controller().ListJobState() == LIST_IDLE &&
               window->Controller().DownloadJobState() == DOWNLOAD_IDLE;
    }

    QTemporaryDir save;
    std::unique_ptr<CLoopbackAccount> account;
};

TEST_F(WindowTimingTest, ADownloadClickWhileTheClosingQuestionIsPendingStartsTheNextRun) {
    const QString closing = DecodeHiddenText(HiddenText::DownloadClosingQuestion);
    bool clickWhileAsked = false;
    recorded.answer = [&](const QString& question) {
        if (question == closing && clickWhileAsked) {
            clickWhileAsked = false;
            window->OnDownloadClicked(); // the user's click, delivered inside the question
        }
        return false;
    };
    StartReadyWindow();
    PrepareWindow();
    const CWatchdog watchdog("the closing-question round", std::chrono::seconds(300));
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kRounds && clock.elapsed() < kLoopLimitMs; ++round) {
        recorded.questions.clear();
        clickWhileAsked = true;
        window->OnGetListClicked();
        // The listed run asks, the click starts a second run, which asks too.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return recorded.questions.count(closing) == 2 && BothJobsIdle(); }, 20000))
            << "round " << round << ": " << recorded.questions.size() << " questions";
        EXPECT_EQ(window->Controller().LastRunStats().albums, 1) << "round " << round;
    }
}

// The grid's reset of a new list, handled by the window thread only after the
// list job has chosen every album (the list job reports that choice last).
class CLateGridResetDlg : public CKestrelDlg {
public:
    using CKestrelDlg::CKestrelDlg;
    void AllAlbumsSelected() override {
        CKestrelDlg::AllAlbumsSelected();
        QMetaObject::invokeMethod(
            this, [this] { Grid()->SetupAlbumGrid(); }, Qt::BlockingQueuedConnection);
    }
};

TEST_F(WindowTimingTest, ALateGridResetCannotEmptyTheRunsAlbums) {
    StartWindow(std::make_unique<CLateGridResetDlg>(Options()));
    ASSERT_TRUE(WaitForReady());
    PrepareWindow();
    const QString noAlbum = DecodeHiddenText(HiddenText::DownloadNoAlbum);
    const CWatchdog watchdog("the grid-reset round", std::chrono::seconds(300));
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kRounds && clock.elapsed() < kLoopLimitMs; ++round) {
        recorded.questions.clear();
        window->OnGetListClicked();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !recorded.questions.isEmpty() && BothJobsIdle(); }, 20000))
            << "round " << round;
        ASSERT_FALSE(recorded.messages.contains(noAlbum)) << "round " << round;
        const ST_RUNSTATS stats = window->Controller().LastRunStats();
        EXPECT_EQ(stats.albums, 1) << "round " << round;
        // Downloaded, or already there from the round before.
        EXPECT_GT(stats.listed, 0) << "round " << round;
        EXPECT_EQ(stats.written + stats.alreadyHad, stats.listed) << "round " << round;
    }
    EXPECT_GE(account->PictureRequests(), 1);
}

} // namespace
} // namespace windowtest
