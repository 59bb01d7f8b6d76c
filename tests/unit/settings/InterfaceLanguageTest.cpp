#include "settings/InterfaceLanguage.h"
#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class InterfaceLanguageTest : public ::testing::Test {
protected:
    QString Folder() const { return QDir::toNativeSeparators(dir_.path()) + QDir::separator(); }
    void WriteIni(const QByteArray& bytes) {
        ASSERT_TRUE(testsupport::WriteAll(ExtendedSettingsFilePath(Folder()), bytes));
    }

    QTemporaryDir dir_;
};

TEST_F(InterfaceLanguageTest, StoredValueChoosesTheLanguageAndAnythingElseMeansChinese) {
    const struct {
        QByteArray ini;
        EInterfaceLanguage expected;
    } cases[] = {
        {"", EInterfaceLanguage::Chinese},
        {"[界面]\n语言=en\n", EInterfaceLanguage::English},
        {"[界面]\n语言= EN \n", EInterfaceLanguage::English},
        {"[界面]\n语言=zh\n", EInterfaceLanguage::Chinese},
        {"[界面]\n语言=fr\n", EInterfaceLanguage::Chinese},
        {"[界面]\n语言=english\n", EInterfaceLanguage::Chinese},
        {"[Instagram]\n语言=en\n", EInterfaceLanguage::Chinese},
    };
    for (const auto& c : cases) {
        WriteIni(c.ini);
        EXPECT_EQ(ReadInterfaceLanguage(Folder()), c.expected) << c.ini.constData();
    }
}

TEST_F(InterfaceLanguageTest, ChoiceIsWrittenBesideTheOtherSettings) {
    WriteIni("[Instagram]\n翻页间隔最小=0\n[界面]\n窗口最大化=1\n");
    ASSERT_TRUE(WriteInterfaceLanguage(Folder(), EInterfaceLanguage::English));
    EXPECT_EQ(ReadInterfaceLanguage(Folder()), EInterfaceLanguage::English);
    const CIni ini(ExtendedSettingsFilePath(Folder()));
    EXPECT_EQ(ini.GetText(u"界面"_s, u"语言"_s), u"en"_s);
    EXPECT_EQ(ini.GetText(u"界面"_s, u"窗口最大化"_s), u"1"_s);
    EXPECT_EQ(ini.GetText(u"Instagram"_s, u"翻页间隔最小"_s), u"0"_s);

    ASSERT_TRUE(WriteInterfaceLanguage(Folder(), EInterfaceLanguage::Chinese));
    EXPECT_EQ(ReadInterfaceLanguage(Folder()), EInterfaceLanguage::Chinese);
}

TEST(InterfaceLanguageCodes, ParseAndNameAgree) {
    for (const EInterfaceLanguage language :
         {EInterfaceLanguage::Chinese, EInterfaceLanguage::English})
        EXPECT_EQ(ParseInterfaceLanguage(InterfaceLanguageCode(language)), language);
    EXPECT_EQ(ParseInterfaceLanguage(u""), std::nullopt);
    EXPECT_EQ(ParseInterfaceLanguage(u"zh-CN"), std::nullopt);
}

} // namespace
