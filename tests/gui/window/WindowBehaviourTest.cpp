// How the window treats the user: message boxes one after another in the
// order the jobs asked for them, Chinese buttons, the question before closing
// during a job, a history list that never eats a click, greyed controls that
// do nothing, and the grid's right-click menu.
#include "LoopbackAccount.h"
#include "WindowFixture.h"

#include "MessageBoxes.h"
#include "grid/AlbumGrid.h"
#include "grid/MyGridCtrl.h"
#include "window/ControlIds.h"
#include "window/LinkControl.h"
#include "window/MessageQueue.h"

#include "util/HiddenTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <thread>

namespace windowtest {
namespace {

using WindowBehaviourTest = WindowTest;

// The one album listed and downloaded, both jobs idle again.
bool OneAlbumRunEnded(CKestrelDlg& window) {
    // Both jobs are idle before a run begins as well, so the idle states alone would not show that
    // one has ended. The album count has to be checked with them.
    return window.Controller().LastRunStats().albums == 1 &&
           window.Controller().DownloadJobState() == DOWNLOAD_IDLE &&
           window.Controller().ListJobState() == LIST_IDLE;
}

TEST_F(WindowBehaviourTest, ABoxOpensOnlyAfterTheOneBeforeItClosedInTheOrderAsked) {
    boxOpenMs = 40; // each box keeps the window thread in its own event loop for a while
    StartReadyWindow();
    // Starts as true so that the false expected at the end can come only from the answer to the
    // question.
    bool answer = true;
    // The calls come from a second thread, as they do from a job. AskYesNo holds that thread until
    // the window thread has answered, so 四 is not even requested before then.
    std::thread job([&] {
        window->ShowMessage(QStringLiteral("一"));
        window->ShowMessage(QStringLiteral("二"));
        answer = window->AskYesNo(QStringLiteral("三？"));
        window->ShowMessage(QStringLiteral("四"));
    });
    // This wait runs the event loop in which the boxes open. Joining the thread first would block
    // the window thread, and the question could not be answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.messages.size() == 3; }, 5000));
    job.join();
    EXPECT_EQ(recorded.messages,
              (QStringList{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("四")}));
    // No answer function is set in this test, and the fixture then answers No, which is the false
    // checked next.
    EXPECT_EQ(recorded.questions, QStringList{QStringLiteral("三？")});
    EXPECT_FALSE(answer);
    // The highest number of boxes open at the same time; 2 would mean that a box opened inside the
    // event loop of another.
    EXPECT_EQ(recorded.mostOpenBoxes, 1);
}

TEST_F(WindowBehaviourTest, AFailingSavePathIsShownBeforeTheAdviceThatExplainsIt) {
    boxOpenMs = 40;
    StartReadyWindow();
    // A file where the save folder should be: the folder cannot be made.
    const QString blocked = profile.filePath(QStringLiteral("blocked"));
    // An empty file is enough. As blocked is a file, blocked/inner/ cannot be created under it.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    window->SavePathCombo()->SetEditText(blocked + QStringLiteral("/inner/"));
    window->OnDownloadClicked();
    // At least two messages are needed before positions 0 and 1 can be read below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.messages.size() >= 2; }, 5000));
    // The first message has to name the path that failed; the general advice makes sense only
    // after it.
    EXPECT_TRUE(recorded.messages.at(0).contains(QStringLiteral("blocked")));
    EXPECT_EQ(recorded.messages.at(1), QStringLiteral("请检测设置的保存路径是否有误"));
    EXPECT_EQ(recorded.mostOpenBoxes, 1);
}

TEST_F(WindowBehaviourTest, ClosingTheWindowAnswersAPendingQuestionNo) {
    StartReadyWindow();
    // Atomic because the window thread reads it while the job may be writing. -1 means no answer
    // yet, 0 is No and 1 is Yes.
    std::atomic<int> answer{-1};
    // The window thread does not get round to the boxes before it closes.
    window->ShowMessage(QStringLiteral("before"));
    std::thread job([&] { answer = window->AskYesNo(QStringLiteral("pending?")) ? 1 : 0; });
    // Waits up to 500 times 10 ms, about 5 seconds, with a plain sleep. qWaitFor would run the
    // event loop and open the boxes that must stay pending here.
    for (int i = 0; i < 500 && window->Messages().PendingCount() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One message and one question are waiting.
    EXPECT_EQ(window->Messages().PendingCount(), 2);
    EXPECT_EQ(answer, -1); // the job waits for its answer
    window->close();
    // Joining on the window thread works here because close() has already released the question.
    // Before the close it would wait for ever.
    job.join();
    EXPECT_EQ(answer, 0);
    // Gives anything still queued the chance to open a box, so that the two empty lists below mean
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_TRUE(recorded.questions.isEmpty());
}

TEST(MessageBoxTexts, OurBoxesSayQueDingShiAndFou) {
    // The box has no parent, so the unique_ptr alone owns it. It is not shown; the test reads just
    // its buttons.
    const std::unique_ptr<QMessageBox> message = MakeMessageBox(nullptr, QStringLiteral("消息"));
    EXPECT_EQ(ButtonTexts(*message), QStringList{QStringLiteral("确定")});
    const std::unique_ptr<QMessageBox> question =
        MakeQuestionBox(nullptr, QStringLiteral("问题？"));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The list with one text above does not need them.
    EXPECT_EQ(ButtonTexts(*question), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    // Enter says 是, Escape and the close box say 否.
    EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("是"));
    EXPECT_EQ(question->escapeButton()->text(), QStringLiteral("否"));
}

TEST(QtTranslations, StandardButtonsDialogsAndEditMenusAreChinese) {
    // Installed by the test program's start, as by the program's.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    // Looks for a part of the text, since a translation may carry its own shortcut letter or other
    // additions around the word.
    EXPECT_TRUE(QCoreApplication::translate("QLineEdit", "&Undo").contains(QStringLiteral("撤消")));
    EXPECT_TRUE(
        QCoreApplication::translate("QLineEdit", "&Paste").contains(QStringLiteral("粘贴")));
    // translate() returns the source text when it finds no translation, so any difference from it
    // proves that one is installed.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    // The type column of the file dialogs, and the dates' locale.
    EXPECT_EQ(
        QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
        QStringLiteral("文件夹"));
    // A QLocale built without arguments is the program's default locale, not necessarily that of
    // the system.
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
}

TEST_F(WindowBehaviourTest, TheExportStartsInTheSaveFolder) {
    StartReadyWindow();
    const QString folder = documents.filePath(QStringLiteral("pictures"));
    window->SavePathCombo()->SetEditText(folder);
    // The folder is typed but not created, so the export takes its start from the text in the box.
    EXPECT_EQ(window->Grid()->Grid().ExportFolder(), folder);
}

class WindowCloseTest : public WindowTest {
protected:
    // Brings the window into a run that cannot finish: the picture gate is not opened here, unlike
    // in the tests that let a run end. It returns void because ASSERT_TRUE leaves the function
    // with a plain return.
    void StartWithHeldAccount() {
        account = std::make_unique<CLoopbackAccount>(4);
        ASSERT_TRUE(account->WriteSettings(profile.path()));
        ASSERT_TRUE(save.isValid());
        StartReadyWindow();
        window->SavePathCombo()->SetEditText(save.path() + QLatin1Char('/'));
        window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
        window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
        // A picture request shows that the run has got past the listing and is downloading, which
        // is the state the closing question is about.
        ASSERT_TRUE(QTest::qWaitFor([this] { return account->PictureRequests() > 0; }, 10000));
    }
    // The base class goes first, so the account's server still exists while the window is being
    // taken down.
    void TearDown() override {
        WindowTest::TearDown();
        account.reset();
    }
    QTemporaryDir save;
    std::unique_ptr<CLoopbackAccount> account;
};

TEST_F(WindowCloseTest, ClosingDuringARunAsksAndNoKeepsItRunning) {
    StartWithHeldAccount();
    // The question is asked and answered inside this call, so the results can be checked straight
    // after it. With no answer function set, the answer is No.
    window->close();
    EXPECT_EQ(recorded.questions, QStringList{QStringLiteral("正在下载，确定要退出吗？")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsClosing());
    EXPECT_EQ(window->Controller().DownloadJobState(), DOWNLOAD_RUNNING);

    // Escape asks the same; Yes stops the run and closes.
    recorded.answer = [](const QString& question) {
        // Says Yes to this one question and No to others, so that an unexpected question cannot be
        // agreed to by accident.
        return question == QStringLiteral("正在下载，确定要退出吗？");
    };
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The list was not cleared, so the 2 are the question from close() and the one from Escape.
    EXPECT_EQ(recorded.questions.size(), 2);
    EXPECT_TRUE(window->IsClosing());
    EXPECT_FALSE(window->isVisible());
    // Checked without waiting: the run must have stopped by the time the key press has been
    // handled, though its pictures were still held back.
    EXPECT_EQ(window->Controller().DownloadJobState(), DOWNLOAD_IDLE);
}

TEST_F(WindowBehaviourTest, AtIdleTheWindowClosesWithoutAQuestion) {
    StartReadyWindow();
    // The counterpart to the test above: the question depends on a running job, not on closing as
    // such.
    window->close();
    EXPECT_TRUE(window->IsClosing());
    EXPECT_TRUE(recorded.questions.isEmpty());
}

TEST_F(WindowBehaviourTest, AClickOrEnterWhileAHistoryListIsOpenIsNotLost) {
    StartReadyWindow();
    CComboBox2* combo = window->AddressCombo();
    // Both addresses contain /ali, the text typed later, so the type-ahead list has entries to
    // show.
    combo->AddItem(QStringLiteral("http://www.instagram.com/alice"));
    combo->AddItem(QStringLiteral("http://www.instagram.com/alina"));
    window->activateWindow();
    auto* getList = window->ControlAs<QPushButton>(IDC_GET_LIST);
    auto* thumbnails = window->ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE);
    // Counts what reaches the button, from the mouse as well as from Enter, since both have to end
    // in the same click.
    int clicks = 0;
    QObject::connect(getList, &QPushButton::clicked, [&] { ++clicks; });
    // Through the window system, as a real click arrives: the open list holds the mouse.
    const auto clickOn = [&](QWidget* target) {
        // The click goes to the native window and not to the widget, so the centre has to be given
        // in the window's coordinates.
        const QPoint centre = target->mapTo(window.get(), target->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
        QCoreApplication::processEvents();
    };
    // Both kinds of list go through the same steps. They differ in how they open, which widget
    // then takes the keys and how to tell that they are shown.
    const struct {
        const char* name;
        std::function<QWidget*()> open; // opens the list; the widget that has the keys then
        std::function<bool()> shown;
    } lists[] = {
        {"type-ahead list",
         [&]() -> QWidget* {
             // No account name: the list job it starts ends at once.
             TypeAddress(QStringLiteral("/ali"));
             // The completer's popup is a widget of its own, and the Enter below has to be sent to
             // it.
             return combo->lineEdit()->completer()->popup();
         },
         [&] { return combo->IsFilterListShown(); }},
        {"drop-down list",
         [&]() -> QWidget* {
             combo->showPopup();
             return combo->view();
         },
         [&] { return combo->view()->isVisible(); }},
    };
    // The list job a click starts ends on its own thread; the address box
    // takes keys again once the window has been told.
    const auto waitForIdle = [&] {
        return QTest::qWaitFor(
            [&] {
                // Idle jobs are not enough: the box is enabled again a little later, and a list
                // could not be opened from a disabled box.
                return window->Controller().ListJobState() == LIST_IDLE &&
                       window->Controller().DownloadJobState() == DOWNLOAD_IDLE &&
                       combo->isEnabled();
            },
            10000);
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        // Starts again for each list, so the expected counts of 1 and then 2 hold in both rounds.
        clicks = 0;
        list.open();
        ASSERT_TRUE(list.shown());
        // One click has to do two things, close the list and press the button. If the list
        // swallowed it, clicks would stay 0.
        clickOn(getList);
        EXPECT_FALSE(list.shown());
        EXPECT_EQ(clicks, 1);
        ASSERT_TRUE(waitForIdle());

        // A check box under the list changes with the one click.
        const bool wasChecked = thumbnails->isChecked();
        // The click before has closed the list, so it is opened again for the check box.
        list.open();
        ASSERT_TRUE(list.shown());
        clickOn(thumbnails);
        EXPECT_FALSE(list.shown());
        // Compared with the state before the click, as the second round starts from what the first
        // one left. A click delivered twice would undo itself and fail here.
        EXPECT_NE(thumbnails->isChecked(), wasChecked);
        // The check box switches the layout and the grid fills again. The next step waits for that
        // to end.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->Grid()->RefillState() == REFILL_IDLE; }, 5000));

        // Enter with the list open still starts the list job.
        QWidget* keys = list.open();
        ASSERT_TRUE(list.shown());
        // The key goes to the widget that has the keyboard while the list is open, as it would for
        // a user.
        QTest::keyClick(keys, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.shown());
        // One from the mouse click and one from Enter; the click on the check box must not add to
        // it.
        EXPECT_EQ(clicks, 2);
        ASSERT_TRUE(waitForIdle());
        // Lets what the ended job has still queued run out before the next list opens.
        QCoreApplication::processEvents();
    }
}

TEST_F(WindowBehaviourTest, TheAddressBoxHasTheFocusWithItsTextSelected) {
    // Set before the window starts, because the window offers the clipboard's address when it
    // opens.
    QGuiApplication::clipboard()->setText(QStringLiteral("http://www.instagram.com/pasted"));
    StartReadyWindow();
    QLineEdit* edit = window->AddressCombo()->lineEdit();
    // The focus can arrive after the window is ready, once the window system has activated it, so
    // it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("http://www.instagram.com/pasted"));
    // Typing replaces the offered address.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    // Exactly abc: without the selection the typed letters would be added to the offered address.
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
}

TEST_F(WindowBehaviourTest, SearchAndFilterAreGreyedInThePictureLayout) {
    StartReadyWindow();
    auto* thumbnails = window->ControlAs<QCheckBox>(IDC_THUMBNAIL_MODE);
    // Done by a click, so the same path runs as for a user. The mode has changed by the time
    // click() returns.
    thumbnails->click();
    ASSERT_TRUE(window->Grid()->IsThumbnailMode());
    EXPECT_FALSE(Enabled(IDC_FIND_LINK));
    EXPECT_FALSE(Enabled(IDC_FILTER_LINK));
    // A list job ending in the picture layout leaves them greyed.
    window->BeginListUI();
    // Begin and end are called by hand, with no job behind them. The end turns controls back on
    // and must leave out the two that the picture layout greys.
    window->EndListUI(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Enabled(IDC_FIND_LINK));
    EXPECT_FALSE(Enabled(IDC_FILTER_LINK));
    // Export works in both layouts, so the greying must not take in the whole row of links.
    EXPECT_TRUE(Enabled(IDC_EXPORT_LINK));
    // Greyed links look greyed: plain text, no link to click.
    EXPECT_FALSE(
        window->ControlAs<CLinkControl>(IDC_FIND_LINK)->text().contains(QStringLiteral("<a")));
    // The switch back waits until the grid has finished filling for the picture layout.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->Grid()->RefillState() == REFILL_IDLE; }, 5000));
    thumbnails->click();
    EXPECT_TRUE(Enabled(IDC_FIND_LINK));
    EXPECT_TRUE(
        window->ControlAs<CLinkControl>(IDC_FIND_LINK)->text().contains(QStringLiteral("<a")));
}

TEST_F(WindowBehaviourTest, TheGridsRightClickMenuActsOnTheAlbumUnderTheMouse) {
    CLoopbackAccount account(1);
    // With the gate open the pictures are answered at once, so the run can end by itself.
    account.pictureGate.Open();
    ASSERT_TRUE(account.WriteSettings(profile.path()));
    QTemporaryDir save;
    StartReadyWindow();
    window->SavePathCombo()->SetEditText(save.path() + QLatin1Char('/'));
    window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
    window->OnGetListClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return OneAlbumRunEnded(*window); }, 15000));
    QCoreApplication::processEvents();
    CMyGridCtrl& grid = window->Grid()->Grid();
    // With nothing chosen beforehand, the choice found later can come only from the position given
    // to the menu.
    grid.ClearSelectionAndFocus();
    const QPoint onRow = grid.visualRect(grid.model()->index(0, 1)).center();

    QMenu menu;
    // Fills a menu that is never shown, so no popup loop blocks the test and the entries can be
    // triggered directly.
    window->FillGridMenu(menu, onRow);
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    // The empty text is the separator, which also counts as an action. So the entries are at 0
    // download, 1 open folder, 2 copy address and 4 about.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("下载选中相册"), QStringLiteral("打开相册文件夹"),
                           QStringLiteral("复制相册地址"), QString(), QStringLiteral("关于")}));
    EXPECT_EQ(window->Grid()->ChosenAlbums(), QList<int>{0}); // the row under the mouse
    for (QAction* action : menu.actions())
        EXPECT_EQ(action->isEnabled(), true) << action->text().toStdString();

    menu.actions().at(2)->trigger();
    // The server picks its port at run time, so the expected address is built from it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("http://127.0.0.1:%1/acct").arg(account.server.Port()));
    menu.actions().at(1)->trigger();
    // The folder is recorded by the fixture. The count is asserted first because the next check
    // reads entry 0.
    ASSERT_EQ(recorded.folders.size(), 1);
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, which would make two spellings of one folder differ.
    EXPECT_EQ(QDir(recorded.folders.at(0)).canonicalPath(),
              QDir(save.filePath(QStringLiteral("acct"))).canonicalPath());
    // Comes last because it starts a job, while the entries before it need an idle window.
    menu.actions().at(0)->trigger();
    EXPECT_NE(window->Controller().DownloadJobState(), DOWNLOAD_IDLE);
    // The account and the save folder are locals of this test, so the job has to end before they
    // are destroyed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->Controller().DownloadJobState() == DOWNLOAD_IDLE; }, 15000));
}

TEST_F(WindowBehaviourTest, ARightClickAfterARunChoosesTheRowAndOffersItsDownload) {
    CLoopbackAccount account(1);
    account.pictureGate.Open();
    ASSERT_TRUE(account.WriteSettings(profile.path()));
    QTemporaryDir save;
    StartReadyWindow();
    window->SavePathCombo()->SetEditText(save.path() + QLatin1Char('/'));
    window->AddressCombo()->SetEditText(ACCOUNT_ADDRESS);
    window->ControlAs<QPushButton>(IDC_GET_LIST)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return OneAlbumRunEnded(*window); }, 15000));
    QTest::qWait(50);
    CMyGridCtrl& grid = window->Grid()->Grid();
    // Exactly one row is needed: row 0 is clicked, and the space below it has to be empty.
    ASSERT_EQ(grid.rowCount(), 1);
    const QPoint onRow = grid.visualRect(grid.model()->index(0, 1)).center();
    // Five pixels above the lower edge of the viewport, which is below the single row.
    const QPoint belowRows = QPoint(onRow.x(), grid.viewport()->height() - 5);
    // The first round uses the choice the run has left, the second starts with nothing chosen. The
    // menu must offer the download in both.
    for (const bool chosenBefore : {true, false}) {
        SCOPED_TRACE(chosenBefore);
        if (!chosenBefore) // a left click on no row leaves nothing chosen
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, belowRows);
        // Proves the starting point of the round. If the run left no choice or the left click did
        // not clear it, the result below would say nothing.
        ASSERT_EQ(window->Grid()->ChosenAlbums().isEmpty(), !chosenBefore);
        // The right button as it arrives: the press, then the menu request.
        QTest::mousePress(grid.viewport(), Qt::RightButton, {}, onRow);
        QStringList enabled;
        // Queued before the menu request is sent, because the open menu runs its own event loop
        // and sendEvent does not return until it closes. The timer fires inside that loop.
        QTimer::singleShot(0, [&] {
            // If no menu opened, the cast gives null and the list stays empty, so the check below
            // fails and nothing crashes.
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    if (action->isEnabled())
                        enabled << action->text();
                }
                // Ends the menu's loop; without it sendEvent would wait for a user.
                menu->close();
            }
        });
        // Carries the place twice, relative to the viewport and on the screen, as a real request
        // from the mouse does.
        QContextMenuEvent request(QContextMenuEvent::Mouse, onRow,
                                  grid.viewport()->mapToGlobal(onRow));
        QApplication::sendEvent(grid.viewport(), &request);
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, onRow);
        EXPECT_TRUE(enabled.contains(QStringLiteral("下载选中相册")))
            << enabled.join(u'|').toStdString();
        // Row 0 is the choice in both rounds: kept in the first, made by the right click in the
        // second.
        EXPECT_EQ(window->Grid()->ChosenAlbums(), QList<int>{0});
    }
}

} // namespace
} // namespace windowtest
