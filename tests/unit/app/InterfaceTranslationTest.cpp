// The engine's texts in both interface languages: Chinese until English is
// installed, English after, and the texts the engine reads back (the progress
// line) read back in either.
#include "app/InterfaceTranslation.h"
#include "app/RunOutcome.h"
#include "download/DownloadMonitor.h"
#include "download/Naming.h"
#include "sources/SourceTable.h"
#include "sources/api/ApiAnswerClass.h"
#include "sources/api/FeedRoutes.h"
#include "sources/api/LookupRoutes.h"
#include "sources/api/RouteTexts.h"
#include "util/HiddenTexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct ST_TEXTCASE {
    const char* what;
    std::function<QString()> text;
    const char16_t* chinese;
    const char16_t* english;
};

ST_RUNSTATS StatsWithTwoFailures() {
    ST_RUNSTATS stats;
    stats.albums = 3;
    stats.listed = 12;
    stats.written = 9;
    stats.failed = 1;
    stats.skipped = 2;
    stats.albumFailures = {{u"acct"_s, u"x"_s, true}, {u"other"_s, u"y"_s, false}};
    return stats;
}

const ST_TEXTCASE TEXT_CASES[] = {
    {"route name", [] { return ShownRouteText(FeedRoutes().front().name); }, u"账号页面帖子",
     u"Account page posts"},
    {"tried route",
     [] {
         return TriedRoutesText({TriedRouteText(LookupRoutes().at(3).name, u"a"_s), u"b"_s});
     },
     u"web_profile_info（a）；b", u"web_profile_info (a); b"},
    {"answer class", [] { return CApiAnswerClass::Describe(ApiAnswerKind::ServerError, 503); },
     u"Instagram 服务器出错（HTTP 503）", u"Instagram server error (HTTP 503)"},
    {"run summary", [] { return RunSummaryText(StatsWithTwoFailures()); },
     u"共3个相册，列出12张，已下载9张，失败1张，跳过2张（超出大小限制）",
     u"Albums: 3, listed: 12, downloaded: 9, failed: 1, 2 skipped (size limits)"},
    {"run status", [] { return RunStatusText(StatsWithTwoFailures()); },
     u"下载结束：1张图片未能下载，2个相册未能完整获取",
     u"Download ended, pictures not downloaded: 1, albums not fully listed: 2"},
    {"album failures", [] { return AlbumFailuresText(StatsWithTwoFailures().albumFailures); },
     u"以下相册未能完整获取：\nacct：x\nother：y",
     u"These albums could not be listed in full:\nacct: x\nother: y"},
    {"hidden message", [] { return DecodeHiddenText(HiddenText::ListNeedsAddress); },
     u"请输入有效的相册地址！", u"Please enter a valid album address!"},
    {"hidden marker", [] { return DecodeHiddenText(HiddenText::ConfigBlockBegin); }, u"[kcfg]",
     u"[kcfg]"},
    {"source name", [] { return DefaultSourceNames().at(SOURCE_QQ); }, u"QQ空间", u"QQ Zone"},
    {"progress line",
     [] {
         return DownloadProgressText(ST_DOWNLOADPROGRESS{3, 1, 12, true, 2});
     },
     u"已下载3/12，失败1，跳过2（列表获取中）......",
     u"Downloaded 3/12, 1 failed, 2 skipped (still listing)......"},
};

// A QCoreApplication of its own, so that the translator goes with it and the
// other tests of this program keep the Chinese texts.
class InterfaceTranslationTest : public ::testing::Test {
protected:
    ~InterfaceTranslationTest() override { QLocale::setDefault(localeBefore_); }

    const QLocale localeBefore_;
    int argc_ = 1;
    char name_[8] = "kestrel";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
};

TEST_F(InterfaceTranslationTest, EngineTextsAreChineseUntilEnglishIsInstalled) {
    EXPECT_EQ(InterfaceLanguageInUse(), EInterfaceLanguage::Chinese);
    for (const ST_TEXTCASE& c : TEXT_CASES)
        EXPECT_EQ(c.text(), QString::fromUtf16(c.chinese))
            << c.what << ": " << c.text().toStdString();

    ASSERT_TRUE(InstallInterfaceTranslation(EInterfaceLanguage::English));
    EXPECT_EQ(InterfaceLanguageInUse(), EInterfaceLanguage::English);
    for (const ST_TEXTCASE& c : TEXT_CASES)
        EXPECT_EQ(c.text(), QString::fromUtf16(c.english))
            << c.what << ": " << c.text().toStdString();
}

// kestrel-cli draws its progress bar from the counts in the progress line, and
// the controller drops the listing's count while an album downloads: both read
// the line in the language it was written in.
TEST_F(InterfaceTranslationTest, ProgressTextsReadBackInEitherLanguage) {
    const ST_DOWNLOADPROGRESS progress{3, 1, 12, true, 2};
    const ST_DOWNLOADPROGRESS plain{5, 0, 7, false, 0};
    for (const EInterfaceLanguage language :
         {EInterfaceLanguage::Chinese, EInterfaceLanguage::English}) {
        ASSERT_TRUE(InstallInterfaceTranslation(language));
        SCOPED_TRACE(InterfaceLanguageCode(language).toStdString());
        EXPECT_EQ(ParseDownloadProgressText(DownloadProgressText(progress)), progress);
        EXPECT_EQ(ParseDownloadProgressText(DownloadProgressText(plain)), plain);
        EXPECT_EQ(ParseDownloadProgressText(ListingProgressText(4)), std::nullopt);
        EXPECT_TRUE(IsListingProgressText(ListingProgressText(4)));
        EXPECT_FALSE(IsListingProgressText(DownloadProgressText(progress)));
    }
}

} // namespace
