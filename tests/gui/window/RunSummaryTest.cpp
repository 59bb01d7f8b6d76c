// A good run and a failed one look different at a glance: the status lines
// after a run, the failed-albums message and the closing question, against
// the loopback account.
#include "LoopbackAccount.h"
#include "WindowFixture.h"

#include "window/ControlIds.h"

#include "settings/SettingsBlock.h"
#include "util/HiddenTexts.h"

#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace windowtest {
namespace {

// Drives whole list-and-download runs against a loopback account and checks what the window says
// afterwards. Start writes the account's settings, opens the window and fills in save path and
// address; RunAndWait then clicks Get-list and waits for the run to end. The account's pictureGate
// holds pictures back: the stop test alone opens it after its click, the others before the run.
// Results are read from the two status lines and from the fixture's recorded messages, questions
// and folders. Summary builds the expected count line, so Summary(1, 4, 2, 2) means one album,
// four listed, two written, two failed.
QString Summary(int albums, int listed, int written, int failed) {
    return QStringLiteral("共%1个相册，列出%2张，已下载%3张，失败%4张")
        .arg(albums)
        .arg(listed)
        .arg(written)
        .arg(failed);
}

constexpr int kRemarkColumn = 3;

class RunSummaryTest : public WindowTest {
protected:
    // The settings must lie in the profile folder before the window starts, and the edits after it
    // need a running window. The names in missing are the pictures the host refuses.
    void Start(int pictures, const QStringList& missing = {}) {
        account = std::make_unique<CLoopbackAccount>(pictures, missing);
        ASSERT_TRUE(account->WriteSettings(profile.path()));
        ASSERT_TRUE(save.isValid());
        StartReadyWindow();
        // The folder opens at the end only when something was written.
        window->Controller().EditSettings(
            [](SettingsBlock& block) { block.save[17].options |= OPT_OPEN_FOLDER; });
        // QTemporaryDir::path() ends without a separator, so one is added.
        window->SavePathCombo()->SetEditText(save.path() + QLatin1Char('/'));
        window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
    }
    // The account goes only after the base class has finished, so nothing still running there
    // loses the server it talks to.
    void TearDown() override {
        WindowTest::TearDown();
        account.reset();
    }
    bool RunAndWait() {
        window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
        return WaitForIdle();
    }
    // Two idle jobs alone prove nothing, since right after the click neither may have started; the
    // album count shows that a run took place. This suits the first run of a test, because the
    // count of an earlier one could already satisfy it.
    bool WaitForIdle() {
        return QTest::qWaitFor(
            [this] {
                return window->Controller().LastRunStats().albums == 1 &&
                       window->Controller().DownloadJobState() == DOWNLOAD_IDLE &&
                       window->Controller().ListJobState() == LIST_IDLE;
            },
            20000);
    }

    QTemporaryDir save;
    std::unique_ptr<CLoopbackAccount> account;
};

TEST_F(RunSummaryTest, AGoodRunSaysDoneWithItsCounts) {
    Start(3);
    account->pictureGate.Open();
    ASSERT_TRUE(RunAndWait());
    // Idle jobs do not promise that the labels are up to date, so the text is polled for up to
    // three seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_PROGRESS) == Summary(1, 3, 3, 0); }, 3000))
        << Text(IDC_PROGRESS).toStdString();
    EXPECT_EQ(Text(IDC_STATUS), QStringLiteral("下载完毕"));
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_EQ(recorded.folders.size(), 1);
}

TEST_F(RunSummaryTest, PicturesTheHostRefusesCountAsFailed) {
    Start(4, {QStringLiteral("102"), QStringLiteral("104")});
    account->pictureGate.Open();
    ASSERT_TRUE(RunAndWait());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_PROGRESS) == Summary(1, 4, 2, 2); }, 3000))
        << Text(IDC_PROGRESS).toStdString();
    // Counting the files on disk ties the line to what was really written: four listed less the
    // two refused leaves two.
    EXPECT_EQ(QDir(save.filePath(QStringLiteral("acct")))
                  .entryList({QStringLiteral("*.jpg")}, QDir::Files)
                  .size(),
              2);
}

TEST_F(RunSummaryTest, AnAlbumFolderThatCannotBeWrittenCountsEveryPictureAsFailed) {
    Start(3);
    account->pictureGate.Open();
    // A file where the album folder would go: nothing can be written there
    // (a read-only folder would not stop a test that runs as root).
    QFile blocker(save.filePath(QStringLiteral("acct")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(RunAndWait());
    // The listing itself succeeds, so three are listed, none written, and all three count as
    // failed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Text(IDC_PROGRESS) == Summary(1, 3, 0, 3); }, 3000))
        << Text(IDC_PROGRESS).toStdString();
    EXPECT_TRUE(recorded.folders.isEmpty()); // nothing written: no folder opened
}

TEST_F(RunSummaryTest, AStoppedRunSaysSo) {
    Start(12);
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    // A picture request on the server proves that the download is under way, so the stop does not
    // merely hit the listing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return account->PictureRequests() > 0; }, 10000));
    auto* download = window->ControlAs<QPushButton>(IDC_DOWNLOAD);
    // click() does nothing on a disabled button, so the stop would be lost without this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return download->isEnabled(); }, 2000));
    download->click();
    // Opened only after the stop: pictures let through earlier could complete the run and leave
    // nothing to stop.
    account->pictureGate.Open();
    ASSERT_TRUE(WaitForIdle());
    // Said once, whole: the status says it stopped, the line under it counts.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Text(IDC_STATUS) == QStringLiteral("已终止下载"); }, 3000))
        << Text(IDC_STATUS).toStdString();
    // Only the start of the line is compared, because how many pictures were listed and written
    // before the stop depends on timing.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Text(IDC_PROGRESS).startsWith(QStringLiteral("共1个相册，列出")); }, 3000))
        << Text(IDC_PROGRESS).toStdString();
    EXPECT_FALSE(Text(IDC_PROGRESS).contains(QStringLiteral("已终止下载")));
}

TEST_F(RunSummaryTest, PicturesTheSizeLimitsLeaveOutAreCountedApart) {
    Start(3, {QStringLiteral("103")});
    window->Controller().EditSettings([](SettingsBlock& block) { block.down[17].minSizeKB = 5; });
    account->pictureGate.Open();
    ASSERT_TRUE(RunAndWait());
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return Text(IDC_PROGRESS) ==
                   Summary(1, 3, 0, 1) + QStringLiteral("，跳过2张（超出大小限制）");
        },
        3000))
        << Text(IDC_PROGRESS).toStdString();
    EXPECT_EQ(Text(IDC_STATUS), QStringLiteral("下载结束：1张图片未能下载"));
}

TEST_F(RunSummaryTest, AnAlbumWhoseListingFailedLooksFailedUntilTheNextList) {
    Start(0);
    account->pictureGate.Open();
    // Replaces the address Start typed with an account whose listing fails, so the run ends with
    // one album and no pictures.
    window->AddressCombo()->SetEditText(QStringLiteral("http://www.instagram.com/gone"));
    ASSERT_TRUE(RunAndWait());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorded.messages.isEmpty(); }, 3000));
    // One warning names it.
    ASSERT_EQ(recorded.messages.size(), 1) << recorded.messages.join(u'|').toStdString();
    EXPECT_EQ(recorded.warnings, recorded.messages);
    const QString prefix = QStringLiteral("以下相册未能完整获取：\ngone：");
    ASSERT_TRUE(recorded.messages.at(0).startsWith(prefix))
        << recorded.messages.at(0).toStdString();
    // What follows the prefix is the failure reason; the grid's cell and tool tip are compared
    // with it below.
    const QString reason = recorded.messages.at(0).mid(prefix.size());
    EXPECT_TRUE(recorded.folders.isEmpty());
    // The window still says so once the box is closed.
    EXPECT_EQ(Text(IDC_STATUS), QStringLiteral("下载结束：1个相册未能完整获取"));
    EXPECT_EQ(Text(IDC_PROGRESS), Summary(1, 0, 0, 0));
    // Both lines whole, side by side.
    const auto* status = window->ControlAs<QLabel>(IDC_STATUS);
    EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(status->text()));
    EXPECT_FALSE(status->geometry().intersects(window->Control(IDC_PROGRESS)->geometry()));
    // The album's row holds the reason: short in the cell, whole in its tool tip.
    CMyGridCtrl& grid = window->Grid()->Grid();
    ASSERT_EQ(grid.rowCount(), 1);
    const QString remark = grid.CellText(0, kRemarkColumn);
    EXPECT_FALSE(remark.isEmpty());
    // The cell holds at most eight characters, a closing ellipsis included. That mark is chopped
    // before the comparison: a reason "abcdefghij" shown as "abcdefg…" is checked as "abcdefg".
    EXPECT_LE(remark.size(), 8);
    EXPECT_TRUE(reason.startsWith(remark.chopped(remark.endsWith(u'…') ? 1 : 0)))
        << remark.toStdString() << " / " << reason.toStdString();
    EXPECT_EQ(grid.item(0, kRemarkColumn)->toolTip(), reason);
    // A mode switch keeps it; the next list job clears it.
    window->ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE)->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->Grid()->RefillState() == REFILL_IDLE; }, 5000));
    // The second click returns to the first mode, so the tool tip is read in the same layout as
    // before.
    window->ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE)->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->Grid()->RefillState() == REFILL_IDLE && grid.rowCount() == 1; },
        5000));
    EXPECT_EQ(grid.item(0, kRemarkColumn)->toolTip(), reason);
    window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    // Waits on the status text instead of WaitForIdle, whose album count the failed run may
    // already have met. The text differs from the one that run left, so it can only come from the
    // new run.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Text(IDC_STATUS) == QStringLiteral("下载完毕") && grid.rowCount() == 1; },
        10000))
        << Text(IDC_STATUS).toStdString();
    EXPECT_TRUE(grid.CellText(0, kRemarkColumn).isEmpty());
    EXPECT_TRUE(grid.item(0, kRemarkColumn)->toolTip().isEmpty());
}

TEST_F(RunSummaryTest, NoClosingQuestionWithoutAConfiguredPage) {
    Start(1);
    account->pictureGate.Open();
    ASSERT_TRUE(RunAndWait());
    // An absence cannot be waited for, so events are given 100 ms in which a question could still
    // appear.
    QTest::qWait(100);
    EXPECT_TRUE(recorded.questions.isEmpty());
}

TEST_F(RunSummaryTest, TheClosingQuestionComesWithAConfiguredPageAndOpensIt) {
    // Must be filled before Start, which starts the window. Item 3 is the page the closing
    // question offers; the entries before it stay empty.
    config.items = {QString(), QString(), QString(), QStringLiteral("http://127.0.0.1:9/tips")};
    // Answers yes to whatever is asked, as the page opens only on a yes.
    recorded.answer = [](const QString&) { return true; };
    Start(1);
    account->pictureGate.Open();
    ASSERT_TRUE(RunAndWait());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorded.webAddresses.isEmpty(); }, 3000));
    EXPECT_EQ(recorded.questions,
              QStringList{DecodeHiddenText(HiddenText::DownloadClosingQuestion)});
    EXPECT_EQ(recorded.webAddresses, QStringList{QStringLiteral("http://127.0.0.1:9/tips")});
}

} // namespace
} // namespace windowtest
