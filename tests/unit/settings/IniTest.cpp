#include "settings/Ini.h"
#include "settings/ExtendedSettings.h"

#include "TestSupport.h"
#include "util/StringCtrl.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray Utf16LEWithMark(const QString& text) {
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

class ExtendedSettingsTest : public ::testing::Test {
protected:
    QString Folder() const { return QDir::toNativeSeparators(dir_.path()) + QDir::separator(); }
    void WriteIni(const QByteArray& bytes) {
        ASSERT_TRUE(testsupport::WriteAll(ExtendedSettingsFilePath(Folder()), bytes));
    }
    void WriteIni(const QString& text) { WriteIni(text.toUtf8()); }

    QTemporaryDir dir_;
};

TEST_F(ExtendedSettingsTest, MissingFileGivesDefaults) {
    const ExtendedSettings s = ReadExtendedSettings(Folder());
    EXPECT_EQ(s.v2Encoding, CHARSET_ANSI);
    EXPECT_EQ(s.originalNameMode, 1);
    EXPECT_EQ(s.instagramPictureMode, 1);
    EXPECT_EQ(s.instagramWebHost, u"www.instagram.com"_s);
    EXPECT_EQ(s.instagramPhotoHost, u"scontent.cdninstagram.com"_s);
    EXPECT_EQ(s.instagramListMethod, 2);
    EXPECT_EQ(s.instagramApiAddress, u"https://www.instagram.com"_s);
    EXPECT_EQ(s.pageIntervalMinSec, 6);
    EXPECT_EQ(s.pageIntervalMaxSec, 12);
}

TEST_F(ExtendedSettingsTest, EncodingRules) {
    struct Case {
        QString value;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {u"UTF8xyz"_s, CHARSET_UTF8},    {u"utf8"_s, CHARSET_ANSI}, {u"AUTO"_s, CHARSET_DETECT},
        {u"BIG5-HKSCS"_s, CHARSET_BIG5}, {u"ANSI"_s, CHARSET_ANSI}, {u" \"UTF8\" "_s, CHARSET_UTF8},
    };
    for (const Case& c : cases) {
        WriteIni(u"[QQ空间]\nV2编码=%1\n"_s.arg(c.value));
        EXPECT_EQ(ReadExtendedSettings(Folder()).v2Encoding, c.expected) << c.value.toStdString();
    }
}

TEST_F(ExtendedSettingsTest, IntegerRules) {
    struct Case {
        QString line;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {u"图片获取方式=0"_s, 0},    {u"图片获取方式="_s, 1}, {u"图片获取方式=abc"_s, 0},
        {u"图片获取方式=  7x"_s, 7}, {u"其他=0"_s, 1},        {u"图片获取方式"_s, 1},
    };
    for (const Case& c : cases) {
        WriteIni(u"[Instagram]\r\n%1\r\n"_s.arg(c.line));
        EXPECT_EQ(ReadExtendedSettings(Folder()).instagramPictureMode, c.expected)
            << c.line.toStdString();
    }
}

// A number its field cannot hold keeps the default and is named, never wrapped
// (256 in an 8-bit field read as 0) or cut (3000000000 in an int).
TEST_F(ExtendedSettingsTest, NumbersPastTheirFieldKeepTheDefaultAndAreNamed) {
    struct Case {
        QString line;
        int pictureMode;
        int maxPages;
        QString problem; // empty: none
    };
    const Case cases[] = {
        {u"图片获取方式=255"_s, 255, kDefaultMaxPages, {}},
        {u"图片获取方式=256"_s, 1, kDefaultMaxPages,
         u"下载器扩展设置.ini：[Instagram] 图片获取方式 须在 0~255 之间，不能是“256”；仍用 1"_s},
        {u"最大页数=2147483647"_s, 1, 2147483647, {}},
        {u"最大页数=3000000000"_s, 1, kDefaultMaxPages,
         u"下载器扩展设置.ini：[Instagram] 最大页数 须在 1~2147483647 之间，不能是“3000000000”；仍用 %1"_s
             .arg(kDefaultMaxPages)},
        {u"最大页数=0"_s, 1, kDefaultMaxPages,
         u"下载器扩展设置.ini：[Instagram] 最大页数 须在 1~2147483647 之间，不能是“0”；仍用 %1"_s
             .arg(kDefaultMaxPages)},
    };
    for (const Case& c : cases) {
        WriteIni(u"[Instagram]\r\n%1\r\n"_s.arg(c.line));
        const ExtendedSettings s = ReadExtendedSettings(Folder());
        EXPECT_EQ(s.instagramPictureMode, c.pictureMode) << c.line.toStdString();
        EXPECT_EQ(s.instagramMaxPages, c.maxPages) << c.line.toStdString();
        EXPECT_EQ(s.problems, c.problem.isEmpty() ? QStringList() : QStringList{c.problem})
            << c.line.toStdString();
    }
}

// Numbers with a range of their own: outside it, the default stays and the
// problem names the key, the value and the range, never a silent clamp.
TEST_F(ExtendedSettingsTest, NumbersOutsideTheirRangeKeepTheDefaultAndAreNamed) {
    struct Case {
        QString ini;
        int ExtendedSettings::*field;
        int expected;
        QString problem; // empty: none
    };
    const QString file = u"下载器扩展设置.ini：%1"_s;
    const Case cases[] = {
        {u"[下载]\n最低速度=1024"_s, &ExtendedSettings::speedFloorKBps, 1024, {}},
        {u"[下载]\n最低速度=1"_s, &ExtendedSettings::speedFloorKBps, 1, {}},
        {u"[下载]\n最低速度=0"_s, &ExtendedSettings::speedFloorKBps, 4,
         u"[下载] 最低速度 须在 1~1024 之间，不能是“0”；仍用 4"_s},
        {u"[下载]\n最低速度=5000"_s, &ExtendedSettings::speedFloorKBps, 4,
         u"[下载] 最低速度 须在 1~1024 之间，不能是“5000”；仍用 4"_s},
        {u"[Instagram]\n翻页间隔最小=601"_s, &ExtendedSettings::pageIntervalMinSec, 6,
         u"[Instagram] 翻页间隔最小 须在 0~600 之间，不能是“601”；仍用 6"_s},
        {u"[Instagram]\n翻页间隔最大=600"_s, &ExtendedSettings::pageIntervalMaxSec, 600, {}},
        {u"[Instagram]\n限流等待=86400"_s, &ExtendedSettings::rateLimitWaitSec, 30,
         u"[Instagram] 限流等待 须在 0~600 之间，不能是“86400”；仍用 30"_s},
        {u"[Instagram]\n检测时限=5"_s, &ExtendedSettings::serviceCheckLimitSec, 5, {}},
        {u"[Instagram]\n检测时限=0"_s, &ExtendedSettings::serviceCheckLimitSec, 120,
         u"[Instagram] 检测时限 须在 1~3600 之间，不能是“0”；仍用 120"_s},
        {u"[Instagram]\n检测时限=3601"_s, &ExtendedSettings::serviceCheckLimitSec, 120,
         u"[Instagram] 检测时限 须在 1~3600 之间，不能是“3601”；仍用 120"_s},
    };
    for (const Case& c : cases) {
        WriteIni(c.ini);
        const ExtendedSettings s = ReadExtendedSettings(Folder());
        EXPECT_EQ(s.*c.field, c.expected) << c.ini.toStdString();
        EXPECT_EQ(s.problems,
                  c.problem.isEmpty() ? QStringList() : QStringList{file.arg(c.problem)})
            << c.ini.toStdString();
    }
}

TEST_F(ExtendedSettingsTest, InstagramKeysAndTaobaoPrice) {
    WriteIni(u"; comment\n[淘宝]\n图片名中是否有价格=有价格\n价格增减=15\n"
             "[INSTAGRAM]\n网站主机 = 127.0.0.1:8080\n图片主机=\n列表方式=1\n"
             "接口地址=http://127.0.0.1:9/api\n翻页间隔最小=20\n翻页间隔最大=3\n"_s);
    const ExtendedSettings s = ReadExtendedSettings(Folder());
    EXPECT_EQ(s.priceInName, 1);
    EXPECT_EQ(s.priceAdjustment, 15u);
    EXPECT_EQ(s.instagramWebHost, u"127.0.0.1:8080"_s);
    EXPECT_EQ(s.instagramPhotoHost, u"scontent.cdninstagram.com"_s); // empty keeps the default
    EXPECT_EQ(s.instagramListMethod, 1);
    EXPECT_EQ(s.instagramApiAddress, u"http://127.0.0.1:9/api"_s);
    EXPECT_EQ(s.pageIntervalMinSec, 20);
    EXPECT_EQ(s.pageIntervalMaxSec, 20); // never below the minimum
}

TEST_F(ExtendedSettingsTest, FileEncodings) {
    const QString text = u"[Instagram]\r\n网站主机=主机.example\r\n"_s;
    const QByteArray encodings[] = {
        Utf16LEWithMark(text),
        "\xEF\xBB\xBF" + text.toUtf8(),
        text.toUtf8(),
        WideToGBK(text),
    };
    for (const QByteArray& bytes : encodings) {
        WriteIni(bytes);
        EXPECT_EQ(ReadExtendedSettings(Folder()).instagramWebHost, u"主机.example"_s)
            << bytes.toHex().toStdString();
    }
}

TEST(IniTest, LookupRules) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.ini"_s);
    ASSERT_TRUE(testsupport::WriteAll(path, "loose=1\n[Sec]\nKey=first\nkey=second\n"
                                            "[sec]\nOther=x\n[ Two ]\n n = 'quoted' \n"
                                            "big=99999999999\n"));
    const CIni ini(path);
    EXPECT_EQ(ini.GetText(u"SEC"_s, u"KEY"_s, u"d"_s), u"first"_s);
    EXPECT_EQ(ini.GetText(u"sec"_s, u"other"_s, u"d"_s), u"d"_s); // repeated section unseen
    EXPECT_EQ(ini.GetText(u"two"_s, u"N"_s), u"quoted"_s);
    EXPECT_EQ(ini.GetText(u"two"_s, QString(), u"d"_s), u"d"_s);
    EXPECT_EQ(ini.GetText(QString(), u"loose"_s, u"d"_s), u"d"_s);
    EXPECT_EQ(ini.GetInteger(u"two"_s, u"big"_s, 3), 0xFFFFFFFFu);
    EXPECT_EQ(ini.GetInteger(u"two"_s, u"none"_s, 3), 3u);

    const CIni missing(dir.filePath(u"none.ini"_s));
    EXPECT_EQ(missing.GetText(u"Sec"_s, u"Key"_s, u"d"_s), u"d"_s);
}

} // namespace
