// The interface language's submenu, in whichever language the test program
// runs: the language in use is checked, the other one is saved for the next
// start with a message in both languages, and a failed save says so.
#include "WindowFixture.h"

#include "window/MainMenu.h"
#include "window/MenuCommands.h"

#include "app/InterfaceTranslation.h"
#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace windowtest {
namespace {

const QString kTakesEffectNotice = QStringLiteral(
    "界面语言将在下次启动时生效。\nThe interface language takes effect at the next start.");

class LanguageMenuTest : public WindowTest {
protected:
    QString StartupFolder() const {
        return QDir::toNativeSeparators(profile.path()) + QDir::separator();
    }
    QString StoredCode() const {
        return CIni(ExtendedSettingsFilePath(StartupFolder()))
            .GetText(QStringLiteral("界面"), QStringLiteral("语言"));
    }
    QAction* Item(EInterfaceLanguage language) const {
        return window->Menu()->Action(
            language == EInterfaceLanguage::English ? ID_LANGUAGE_ENGLISH : ID_LANGUAGE_CHINESE);
    }
    // The marks as they show when the user opens the menus.
    void OpenPopups() {
        for (QMenu* popup : window->Menu()->findChildren<QMenu*>())
            emit popup->aboutToShow();
    }
    void ExpectChecked(EInterfaceLanguage language) {
        OpenPopups();
        EXPECT_TRUE(Item(language)->isChecked());
        EXPECT_FALSE(Item(Other(language))->isChecked());
    }
    static EInterfaceLanguage Other(EInterfaceLanguage language) {
        return language == EInterfaceLanguage::English ? EInterfaceLanguage::Chinese
                                                       : EInterfaceLanguage::English;
    }
};

TEST_F(LanguageMenuTest, ItsTextsReadTheSameInBothLanguages) {
    StartReadyWindow();
    QAction* chinese = window->Menu()->Action(ID_LANGUAGE_CHINESE);
    QAction* english = window->Menu()->Action(ID_LANGUAGE_ENGLISH);
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(chinese->text(), QStringLiteral("中文"));
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    auto* submenu = qobject_cast<QMenu*>(chinese->parent());
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->title(), QStringLiteral("界面语言 / Language"));
    // In the settings pop-up.
    EXPECT_EQ(window->Menu()->Action(ID_DOWN_SETTINGS)->parent(), submenu->parent());
}

TEST_F(LanguageMenuTest, TheOtherLanguageIsSavedForTheNextStart) {
    StartReadyWindow();
    const EInterfaceLanguage inUse = InterfaceLanguageInUse();
    const EInterfaceLanguage other = Other(inUse);
    ExpectChecked(inUse);

    Item(other)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorded.messages.isEmpty(); }, 5000));
    EXPECT_EQ(recorded.messages, QStringList{kTakesEffectNotice});
    EXPECT_EQ(StoredCode(), InterfaceLanguageCode(other));
    EXPECT_EQ(ReadInterfaceLanguage(StartupFolder()), other);
    // The interface itself stays as it is until the next start.
    EXPECT_EQ(InterfaceLanguageInUse(), inUse);
    ExpectChecked(other);

    // Choosing the checked one again changes nothing and says nothing.
    Item(other)->trigger();
    QTest::qWait(50);
    EXPECT_EQ(recorded.messages.size(), 1);
    ExpectChecked(other);

    Item(inUse)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return recorded.messages.size() == 2; }, 5000));
    EXPECT_EQ(recorded.messages.last(), kTakesEffectNotice);
    EXPECT_EQ(StoredCode(), InterfaceLanguageCode(inUse));
    ExpectChecked(inUse);
    EXPECT_TRUE(recorded.warnings.isEmpty());
}

TEST_F(LanguageMenuTest, AFailedSaveSaysSoAndTheCheckMarkStays) {
    StartReadyWindow();
    const EInterfaceLanguage inUse = InterfaceLanguageInUse();
    // A folder where the settings file belongs: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(ExtendedSettingsFilePath(StartupFolder())));

    Item(Other(inUse))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorded.warnings.isEmpty(); }, 5000));
    EXPECT_EQ(recorded.warnings,
              QStringList{QStringLiteral("无法保存界面语言设置。\nThe interface language could "
                                         "not be saved.")});
    ExpectChecked(inUse);
}

} // namespace
} // namespace windowtest
