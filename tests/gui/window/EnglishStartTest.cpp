// The switch to English at start-up: Qt's own texts (the standard buttons of
// every message box) leave Chinese for Qt's built-in English, and Kestrel's
// texts come from its English translation.
#include "app/InterfaceTranslation.h"
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

QString QtButtonText() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Back to the Chinese start of the other tests in this process.
struct ChineseAgain {
    ~ChineseAgain() {
        InstallInterfaceTranslation(EInterfaceLanguage::Chinese);
        InstallChineseTranslations();
    }
};

TEST(EnglishStartTest, QtAndKestrelTextsTurnEnglishTogether) {
    ASSERT_EQ(InterfaceLanguageInUse(), EInterfaceLanguage::Chinese);
    ASSERT_EQ(QtButtonText(), QStringLiteral("取消")) << "Debian's Chinese Qt texts are missing";
    ChineseAgain restore;
    ASSERT_TRUE(UseEnglishInterface());
    EXPECT_EQ(InterfaceLanguageInUse(), EInterfaceLanguage::English);
    EXPECT_EQ(QtButtonText(), QStringLiteral("Cancel"));
    EXPECT_EQ(QLocale().language(), QLocale::English);
    // A Kestrel text of the window: the one button every user presses.
    EXPECT_EQ(QCoreApplication::translate("DialogTemplate", "获取相册"),
              QStringLiteral("Get albums"));
}

} // namespace
