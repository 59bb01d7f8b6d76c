// The Instagram keys of the extended INI file that the listing reads, and the
// one it writes (the window's "同时下载视频" item).
#include "settings/ExtendedSettings.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class InstagramSettingsTest : public ::testing::Test {
protected:
    QString Folder() const { return dir_.path() + QDir::separator(); }
    void WriteIni(const QString& text) {
        ASSERT_TRUE(testsupport::WriteAll(ExtendedSettingsFilePath(Folder()), text.toUtf8()));
    }
    QTemporaryDir dir_;
};

TEST_F(InstagramSettingsTest, DefaultsAndValues) {
    const ExtendedSettings defaults = ReadExtendedSettings(Folder());
    EXPECT_FALSE(defaults.instagramDownloadVideos);
    // No query id is set: the ids read from the site, or the built-in ones, are used.
    EXPECT_TRUE(defaults.loggedInQueryDocId.isEmpty());
    EXPECT_TRUE(defaults.loggedOutQueryDocId.isEmpty());
    EXPECT_TRUE(defaults.postQueryDocId.isEmpty());
    EXPECT_EQ(defaults.instagramStaticHost, u"static.cdninstagram.com"_s);
    EXPECT_EQ(defaults.queryIdCachePath, Folder() + u"instagram-query-ids.txt"_s);
    EXPECT_EQ(defaults.rateLimitWaitSec, 30);
    EXPECT_EQ(defaults.instagramMaxPages, 20000);
    EXPECT_EQ(defaults.idCachePath, Folder() + u"instagram-ids.txt"_s);

    WriteIni(u"[Instagram]\n下载视频=1\n登录查询编号=123\n游客查询编号=12a\n最大页数=0\n"_s);
    const ExtendedSettings set = ReadExtendedSettings(Folder());
    EXPECT_TRUE(set.instagramDownloadVideos);
    EXPECT_EQ(set.loggedInQueryDocId, u"123"_s);
    EXPECT_TRUE(set.loggedOutQueryDocId.isEmpty()); // digits only, and named
    // At least one page: 0 is named, and the default stays.
    EXPECT_EQ(set.instagramMaxPages, 20000);
    ASSERT_EQ(set.problems.size(), 2);
    EXPECT_TRUE(set.problems.join(u'\n').contains(u"游客查询编号 须是一串数字，不能是“12a”"_s))
        << set.problems.join(u'\n').toStdString();

    WriteIni(
        u"[Instagram]\n游客查询编号=777\n帖子查询编号=888\n限流等待=0\n静态主机=127.0.0.1:81\n"_s);
    const ExtendedSettings other = ReadExtendedSettings(Folder());
    EXPECT_EQ(other.loggedOutQueryDocId, u"777"_s);
    EXPECT_EQ(other.postQueryDocId, u"888"_s);
    EXPECT_EQ(other.rateLimitWaitSec, 0); // all pauses at 0 for tests end to end
    EXPECT_EQ(other.instagramStaticHost, u"127.0.0.1:81"_s);
}

// The query ids of an account's other kinds are set as the posts' are.
TEST_F(InstagramSettingsTest, TheKindsQueryIdsAreReadFromTheirKeys) {
    const struct {
        const char16_t* key;
        QString ExtendedSettings::*field;
    } keys[] = {
        {u"精选列表查询编号", &ExtendedSettings::highlightsTrayQueryDocId},
        {u"精选查询编号", &ExtendedSettings::highlightsQueryDocId},
        {u"快拍查询编号", &ExtendedSettings::storiesQueryDocId},
        {u"Reels查询编号", &ExtendedSettings::reelsTabQueryDocId},
        {u"被标记查询编号", &ExtendedSettings::taggedQueryDocId},
    };
    const ExtendedSettings defaults = ReadExtendedSettings(Folder());
    for (const auto& key : keys) {
        const QString name = QString::fromUtf16(key.key);
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE((defaults.*key.field).isEmpty());
        WriteIni(u"[Instagram]\n%1= 4711 \n"_s.arg(name));
        EXPECT_EQ(ReadExtendedSettings(Folder()).*key.field, u"4711"_s);
        WriteIni(u"[Instagram]\n%1=47x1\n"_s.arg(name));
        const ExtendedSettings refused = ReadExtendedSettings(Folder());
        EXPECT_TRUE((refused.*key.field).isEmpty()); // digits only
        EXPECT_EQ(refused.problems.size(), 1);
    }
}

// The kinds an account brings in: a word that names no kind keeps the
// default and is named, never dropped in silence.
TEST_F(InstagramSettingsTest, TheIncludedKindsAreReadOrNamed) {
    const struct {
        const char16_t* value;
        IncludedKinds kinds;
        const char16_t* problem; // empty: none
    } cases[] = {
        {u"", kDefaultIncludedKinds, u""},
        {u" Stories , avatar,stories", IncludedKind::Stories | IncludedKind::Avatar, u""},
        {u"posts,story", kDefaultIncludedKinds, u"同时下载 中的“story”不是能下载的种类"},
    };
    for (const auto& c : cases) {
        const QString value = QString::fromUtf16(c.value);
        SCOPED_TRACE(value.toStdString());
        WriteIni(u"[Instagram]\n同时下载=%1\n"_s.arg(value));
        const ExtendedSettings set = ReadExtendedSettings(Folder());
        EXPECT_EQ(set.includedKinds, c.kinds);
        const QString problem = QString::fromUtf16(c.problem);
        if (problem.isEmpty()) {
            EXPECT_TRUE(set.problems.isEmpty()) << set.problems.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(set.problems.size(), 1);
            EXPECT_TRUE(set.problems.first().contains(problem))
                << set.problems.first().toStdString();
            EXPECT_TRUE(
                set.problems.first().contains(u"posts,stories,highlights,reels,tagged,avatar"_s));
        }
    }
}

TEST_F(InstagramSettingsTest, AWebHostWithMoreThanHostAndPortKeepsTheDefault) {
    for (const QString& bad : {u"host/#x"_s, u"http://host"_s, u"host?a"_s, u"a b"_s}) {
        WriteIni(u"[Instagram]\n网站主机=%1\n"_s.arg(bad));
        EXPECT_EQ(ReadExtendedSettings(Folder()).instagramWebHost, u"www.instagram.com"_s)
            << bad.toStdString();
    }
    WriteIni(u"[Instagram]\n网站主机=127.0.0.1:8080\n"_s);
    EXPECT_EQ(ReadExtendedSettings(Folder()).instagramWebHost, u"127.0.0.1:8080"_s);
}

TEST_F(InstagramSettingsTest, WritingOneKeyKeepsEveryOtherLine) {
    // No file yet: the section and the key are created.
    ASSERT_TRUE(WriteExtendedSetting(Folder(), u"Instagram"_s, kDownloadVideosKey, u"1"_s));
    EXPECT_TRUE(ReadExtendedSettings(Folder()).instagramDownloadVideos);

    WriteIni(
        u"; note\r\n[淘宝]\r\n价格增减=15\r\n[instagram]\r\n图片获取方式=0\r\n下载视频=1\r\n\r\n"
        "[配置]\r\n服务器=x\r\n"_s);
    ASSERT_TRUE(WriteExtendedSetting(Folder(), u"Instagram"_s, kDownloadVideosKey, u"0"_s));
    EXPECT_EQ(
        testsupport::ReadAll(ExtendedSettingsFilePath(Folder())),
        u"; note\r\n[淘宝]\r\n价格增减=15\r\n[instagram]\r\n图片获取方式=0\r\n下载视频=0\r\n\r\n"
        "[配置]\r\n服务器=x\r\n"_s.toUtf8());

    WriteIni(u"[Instagram]\n图片获取方式=0\n\n[配置]\n服务器=x\n"_s);
    ASSERT_TRUE(WriteExtendedSetting(Folder(), u"Instagram"_s, kDownloadVideosKey, u"1"_s));
    const ExtendedSettings s = ReadExtendedSettings(Folder());
    EXPECT_TRUE(s.instagramDownloadVideos);
    EXPECT_EQ(s.instagramPictureMode, 0);
    EXPECT_EQ(s.configServers, u"x"_s);
}

TEST_F(InstagramSettingsTest, ASymlinkAtTheIniPathIsReplacedNotFollowed) {
    const QString target = dir_.filePath(u"elsewhere.ini"_s);
    ASSERT_TRUE(testsupport::WriteAll(target, "[Instagram]\n"));
    ASSERT_TRUE(QFile::link(target, ExtendedSettingsFilePath(Folder())));
    ASSERT_TRUE(WriteExtendedSetting(Folder(), u"Instagram"_s, kDownloadVideosKey, u"1"_s));
    EXPECT_EQ(testsupport::ReadAll(target), "[Instagram]\n");
    EXPECT_FALSE(QFileInfo(ExtendedSettingsFilePath(Folder())).isSymLink());
}

} // namespace
