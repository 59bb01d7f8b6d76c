// Menu 129: option switches with their check marks and grey states, the two
// Taobao switches, and the login commands' start addresses.
#include "WindowFixture.h"

#include "window/ControlIds.h"
#include "window/LoginAddresses.h"
#include "window/MainMenu.h"
#include "window/MenuCommands.h"
#include "window/OptionCommands.h"

#include "settings/SettingsStore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>

namespace windowtest {
namespace {

using WindowMenuTest = WindowTest;

// Checks the menu through a real window and, with tables of cases, the rule functions behind it.
// In the window cases a triggered action has to change the controller's settings in memory and the
// copy on disk, which is loaded here into a fresh block so that nothing from memory can leak into
// the comparison. Check marks are brought up to date when a pop-up is about to show, so a case
// that edits the settings directly has to send that signal before it reads them. The table cases
// need no window and pass plain option bits, source numbers and address texts.
std::uint16_t StoredOptions(const QString& startupFolder) {
    SettingsBlock block{};
    LoadSettings(startupFolder, block);
    return block.save[17].options;
}

TEST_F(WindowMenuTest, AnOptionSwitchIsSavedAtOnceAndShowsItsCheckMark) {
    StartReadyWindow();
    const QString startup = QDir::toNativeSeparators(profile.path()) + QDir::separator();
    QAction* fixFormat = window->Menu()->Action(ID_FIX_FORMAT);
    ASSERT_NE(fixFormat, nullptr);
    fixFormat->trigger();
    // Compared for equality, so no other option bit may have been set along with it. The next
    // check finds the same value on disk without the window having been closed.
    EXPECT_EQ(window->Controller().Settings().save[17].options, OPT_FIX_FORMAT);
    EXPECT_EQ(StoredOptions(startup), OPT_FIX_FORMAT);

    // Sets a second bit without going through its menu item, so that item's mark can only come
    // from the refresh below.
    window->Controller().EditSettings(
        [](SettingsBlock& block) { block.save[17].options |= OPT_SKIP_DOWNLOADED; });
    // Sends the signal Qt gives when a menu opens, without putting a pop-up on the screen.
    for (QMenu* popup : window->Menu()->findChildren<QMenu*>())
        emit popup->aboutToShow();
    EXPECT_TRUE(fixFormat->isChecked());
    EXPECT_TRUE(window->Menu()->Action(ID_SKIP_DOWNLOADED)->isChecked());
    EXPECT_FALSE(window->Menu()->Action(ID_FIX_ORDER)->isChecked());

    // Clears only its own bit: with both options set before, the skip option alone is left on
    // disk. The mark is gone without a further refresh.
    fixFormat->trigger();
    EXPECT_FALSE(fixFormat->isChecked());
    EXPECT_EQ(StoredOptions(startup), OPT_SKIP_DOWNLOADED);
}

TEST_F(WindowMenuTest, SourceSpecificItemsAndTheImportPopupAreGreyed) {
    StartReadyWindow();
    window->UpdateMenuStates();
    for (int command : {ID_YUPOO_LARGE, ID_TAOBAO_MAIN, ID_TAOBAO_DESC, ID_IMPORT_DOWNLOAD_FILE,
                        ID_EXPORT_DOWNLOAD_FILE, ID_EXPORT_THUNDER_LIST})
        EXPECT_FALSE(window->Menu()->Action(command)->isEnabled()) << command;
    for (int command : {ID_FIX_FORMAT, ID_FIX_ORDER, ID_LIST_ONLY, ID_ORIGINAL_NAMES,
                        ID_SKIP_DOWNLOADED, ID_OPEN_FOLDER_AFTER, ID_DOWN_SETTINGS, ID_LOGIN_QQ})
        EXPECT_TRUE(window->Menu()->Action(command)->isEnabled()) << command;
    const QList<QAction*> topLevel = window->Menu()->actions();
    ASSERT_EQ(topLevel.size(), 6);
    EXPECT_FALSE(topLevel.at(2)->isEnabled()); // "<导入/导出>"
    EXPECT_FALSE(topLevel.at(4)->isEnabled()); // the spacer
    EXPECT_EQ(topLevel.at(4)->text(), QString(13, QLatin1Char(' ')));
    EXPECT_EQ(topLevel.at(5)->text(), QStringLiteral("<帮助>(&H)"));
}

// The option bits before and after one command, and whether the command is an option switch at
// all.
struct ST_OPTIONCASE {
    std::uint16_t before;
    int command;
    bool applies;
    std::uint16_t after;
};

class OptionCommandTest : public ::testing::TestWithParam<ST_OPTIONCASE> {};

TEST_P(OptionCommandTest, TogglesTheBitOfTheCommand) {
    // A local copy, because the function changes the bits in place. For a command that is no
    // option switch it returns false and must leave them as they were.
    std::uint16_t options = GetParam().before;
    EXPECT_EQ(ApplyOptionCommand(GetParam().command, options), GetParam().applies);
    EXPECT_EQ(options, GetParam().after);
}

// The two Taobao switches exclude each other: main turns 0x0100 into 0x0020, and choosing it again
// gives 0. Description turns 0x0101 into 0x0001, because its own bit was set and the unrelated
// lowest bit is kept. The other switches flip one bit: list-only adds 0x0008 to 0x0004 and gives
// 0x000C.
INSTANTIATE_TEST_SUITE_P(Commands, OptionCommandTest,
                         ::testing::Values(ST_OPTIONCASE{0x0100, ID_TAOBAO_MAIN, true, 0x0020},
                                           ST_OPTIONCASE{0x0020, ID_TAOBAO_MAIN, true, 0x0000},
                                           ST_OPTIONCASE{0x0020, ID_TAOBAO_DESC, true, 0x0100},
                                           ST_OPTIONCASE{0x0101, ID_TAOBAO_DESC, true, 0x0001},
                                           ST_OPTIONCASE{0x0004, ID_LIST_ONLY, true, 0x000C},
                                           ST_OPTIONCASE{0x0082, ID_YUPOO_LARGE, true, 0x0002},
                                           ST_OPTIONCASE{0x0040, ID_SKIP_DOWNLOADED, true, 0x0000},
                                           ST_OPTIONCASE{0x0010, ID_DOWN_SETTINGS, false, 0x0010}));

// The second argument is the number of the source. The Yupoo item is open for 7 but not for 17, a
// Taobao item is open for 11 but not for 7, and a general option such as the format fix stays open
// for 17.
TEST(OptionCommandTest, GreysTheItemsOfOtherSources) {
    EXPECT_TRUE(IsCommandGreyed(ID_YUPOO_LARGE, 17));
    EXPECT_FALSE(IsCommandGreyed(ID_YUPOO_LARGE, 7));
    EXPECT_TRUE(IsCommandGreyed(ID_TAOBAO_DESC, 7));
    EXPECT_FALSE(IsCommandGreyed(ID_TAOBAO_MAIN, 11));
    EXPECT_FALSE(IsCommandGreyed(ID_FIX_FORMAT, 17));
}

// The address expected for a login command, given the text in the address box and the sub-kind. It
// is empty for a command that is no login.
struct ST_LOGINCASE {
    int command;
    QString addressText;
    int subKind;
    QString expected;
};

class LoginAddressTest : public ::testing::TestWithParam<ST_LOGINCASE> {};

TEST_P(LoginAddressTest, AppendsOnlyAQQNumberForQQZone) {
    EXPECT_EQ(LoginStartAddress(GetParam().command, GetParam().addressText, GetParam().subKind),
              GetParam().expected);
}

// Ends in a slash because the number is appended directly to it.
const QString kQZone = QStringLiteral("http://user.qzone.qq.com/");

// The number is appended only for the QQ login with sub-kind 0 and a text that is all digits once
// outer blanks are trimmed. So " 12345 " counts, while "12a45", an empty text and the sub-kinds 1
// and -1 give the bare page. The other logins ignore the text.
INSTANTIATE_TEST_SUITE_P(
    Commands, LoginAddressTest,
    ::testing::Values(
        ST_LOGINCASE{ID_LOGIN_QQ, QStringLiteral("12345"), 0, kQZone + QStringLiteral("12345")},
        ST_LOGINCASE{ID_LOGIN_QQ, QStringLiteral(" 12345 "), 0, kQZone + QStringLiteral("12345")},
        ST_LOGINCASE{ID_LOGIN_QQ, QStringLiteral("12a45"), 0, kQZone},
        ST_LOGINCASE{ID_LOGIN_QQ, QStringLiteral("12345"), 1, kQZone},
        ST_LOGINCASE{ID_LOGIN_QQ, QStringLiteral("12345"), -1, kQZone},
        ST_LOGINCASE{ID_LOGIN_QQ, QString(), 0, kQZone},
        ST_LOGINCASE{ID_LOGIN_TENCENT_WEIBO, QStringLiteral("12345"), 0,
                     QStringLiteral("http://t.qq.com/")},
        ST_LOGINCASE{ID_LOGIN_TAOBAO, QString(), -1,
                     QStringLiteral("https://login.taobao.com/member/login.jhtml")},
        ST_LOGINCASE{ID_LOGIN_INSTAGRAM, QStringLiteral("12345"), 0,
                     QStringLiteral("https://www.instagram.com/accounts/login/")},
        ST_LOGINCASE{ID_FIX_FORMAT, QString(), -1, QString()}));

TEST_F(WindowMenuTest, TheQQLoginTakesTheNumberFromTheAddressBox) {
    StartReadyWindow();
    // This address brings up control 1035, which the test requires before the box is given a bare
    // number.
    TypeAddress(QStringLiteral("http://user.qzone.qq.com/"));
    ASSERT_FALSE(window->Control(1035)->isHidden());
    window->AddressCombo()->SetEditText(QStringLiteral("12345"));
    window->Menu()->Action(ID_LOGIN_QQ)->trigger();
    window->AddressCombo()->SetEditText(QStringLiteral("12a45"));
    window->Menu()->Action(ID_LOGIN_QQ)->trigger();
    // Both triggers are recorded in order: the digits are appended the first time, and the mixed
    // text falls back to the bare page.
    EXPECT_EQ(recorded.loginAddresses, (QStringList{kQZone + QStringLiteral("12345"), kQZone}));
}

// The import's dialog is the hook's; what it took is named in the status line,
// and a cancelled import leaves the line as it was.
TEST_F(WindowMenuTest, AnImportedLoginIsNamedInTheStatusLine) {
    StartReadyWindow();
    const QString before = Text(IDC_STATUS);
    window->Menu()->Action(ID_LOGIN_IMPORT)->trigger();
    EXPECT_EQ(Text(IDC_STATUS), before);
    recorded.importedLogin = QStringLiteral("浏览器 firefox（/home/u/p），账号 42");
    window->Menu()->Action(ID_LOGIN_IMPORT)->trigger();
    EXPECT_EQ(Text(IDC_STATUS), QStringLiteral("登录：浏览器 firefox（/home/u/p），账号 42"));
}

} // namespace
} // namespace windowtest
