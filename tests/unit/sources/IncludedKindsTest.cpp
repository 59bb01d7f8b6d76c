// The kinds one account address brings in (--include and the window's
// menu), the names of their rows in both languages, and the app interface's
// session token.
#include "sources/IncludedKinds.h"
#include "sources/KindAlbumNames.h"
#include "sources/api/AppBearerToken.h"

#include "QtPrinters.h"
#include "ScopedEnglishInterface.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

TEST(IncludedKinds, ReadsTheWordsAndNamesTheFirstUnknownOne) {
    struct {
        const char* text;
        std::optional<IncludedKinds> kinds;
        QString unknown;
    } const cases[] = {
        {"posts", IncludedKinds(IncludedKind::Posts), {}},
        {" Stories , highlights,,TAGGED ",
         IncludedKind::Stories | IncludedKind::Highlights | IncludedKind::Tagged,
         {}},
        {"posts,stories,highlights,reels,tagged,avatar",
         IncludedKind::Posts | IncludedKind::Stories | IncludedKind::Highlights |
             IncludedKind::Reels | IncludedKind::Tagged | IncludedKind::Avatar,
         {}},
        {"reels,reels", IncludedKinds(IncludedKind::Reels), {}},
        {"posts,story", std::nullopt, u"story"_s},
        {"", std::nullopt, {}},
        {" , ", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        QString unknown = u"left over"_s;
        EXPECT_EQ(ParseIncludedKinds(QString::fromUtf8(c.text), &unknown), c.kinds) << c.text;
        EXPECT_EQ(unknown, c.unknown) << c.text;
    }
    const IncludedKinds all = *ParseIncludedKinds(u"avatar,tagged,reels,highlights,stories,posts");
    EXPECT_EQ(IncludedKindsText(all), u"posts,stories,highlights,reels,tagged,avatar"_s);
    EXPECT_EQ(ParseIncludedKinds(IncludedKindsText(kDefaultIncludedKinds)), kDefaultIncludedKinds);
}

// A QCoreApplication of its own, for the translator.
class KindAlbumNames : public ::testing::Test {
protected:
    int argc_ = 1;
    char name_[8] = "kestrel";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
};

TEST_F(KindAlbumNames, NamesEachKindsRowInBothLanguages) {
    struct {
        AlbumKind kind;
        QString title;
        QString chinese;
        QString english;
    } const cases[] = {
        {AlbumKind::Account, {}, u"alice"_s, u"alice"_s},
        {AlbumKind::Stories, {}, u"alice 快拍"_s, u"alice Stories"_s},
        {AlbumKind::Highlight, u"Trip %1"_s, u"alice 精选 Trip %1"_s, u"alice Highlight Trip %1"_s},
        {AlbumKind::ReelsTab, {}, u"alice Reels"_s, u"alice Reels"_s},
        {AlbumKind::Tagged, {}, u"alice 被标记"_s, u"alice Tagged"_s},
        {AlbumKind::Avatar, {}, u"alice 头像"_s, u"alice profile picture"_s},
        {AlbumKind::Highlights, {}, u"alice 精选"_s, u"alice Highlight"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindAlbumName(c.kind, u"alice"_s, c.title), c.chinese);
    const testsupport::CScopedEnglishInterface english;
    ASSERT_TRUE(english.Installed());
    for (const auto& c : cases)
        EXPECT_EQ(KindAlbumName(c.kind, u"alice"_s, c.title), c.english);
}

TEST(AppBearerToken, CarriesTheSessionAsTheAppReadsIt) {
    const std::optional<QByteArray> token = AppBearerToken(u"4242"_s, u"4242%3AabcDEF%3A12"_s);
    ASSERT_TRUE(token);
    ASSERT_TRUE(token->startsWith("Bearer IGT:2:"));
    const QByteArray json = QByteArray::fromBase64(token->mid(13));
    EXPECT_EQ(json, R"({"ds_user_id":"4242","sessionid":"4242%3AabcDEF%3A12"})");
    EXPECT_EQ(QJsonDocument::fromJson(json).object().value(u"sessionid"_s).toString(),
              u"4242%3AabcDEF%3A12"_s);

    // Cookies that make no session, or would change the header, give none.
    for (const auto& [id, session] :
         {std::pair{u""_s, u"s"_s}, std::pair{u"42a"_s, u"s"_s}, std::pair{u"42"_s, u""_s},
          std::pair{u"42"_s, u"a\"b"_s}, std::pair{u"42"_s, u"a\r\nX-Evil: 1"_s}})
        EXPECT_FALSE(AppBearerToken(id, session)) << id.toStdString() << session.toStdString();
}
