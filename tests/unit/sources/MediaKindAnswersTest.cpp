// The answers that list an account's stories, highlights, reels tab, tagged
// posts and profile picture, read from the media-kinds set as the loopback
// server serves it: both shapes of each kind give the same media, the
// largest version of each, and the GraphQL tagged nodes that lack their
// media are named for a request of their own.
#include "sources/api/MediaKindAnswers.h"

#include "ApiDataServe.h"
#include "QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QUrl>

using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

namespace {

using testsupport::HttpRequest;

// The answer set is reached by calling the handler as a plain function, so these tests open no
// socket: a body goes straight from the served set into the parser under test.
class MediaKindAnswers : public ::testing::Test {
protected:
    testsupport::HttpHandler handler = testsupport::AnswerSetHandler(testsupport::LoadAnswerSet(
        u"media-kinds"_s,
        testsupport::AccountValues(u"acct"_s, u"4242"_s).Set(u"pics"_s, u"http://pics"_s)));

    // The request is taken by value, so the session cookie is added to a copy and the caller's
    // request stays as it was.
    QByteArray Body(HttpRequest request) const {
        request.headers.append(std::pair<QByteArray, QByteArray>("Cookie", "sessionid=s"));
        const testsupport::HttpReply reply = handler(request);
        // This check is EXPECT because a fatal ASSERT returns without a value, which does not
        // compile in a function that returns a QByteArray.
        EXPECT_EQ(reply.status, 200) << request.target.toStdString();
        return reply.body;
    }
    QByteArray Get(const QByteArray& target) const { return Body(testsupport::GetRequest(target)); }
    // A request built by hand has to set both target and path. They are equal here because the
    // form travels in the body and no query string follows the path.
    QByteArray Post(const QByteArray& path, const QByteArray& form) const {
        HttpRequest request;
        request.method = "POST";
        request.target = request.path = path;
        request.body = form;
        return Body(request);
    }
    // The variables are JSON, so they are percent-encoded; a bare & inside them would otherwise
    // end the form field early. The default {} carries no cursor and so asks for the first page.
    QByteArray Query(const QByteArray& docId, const QByteArray& variables = "{}") const {
        return Post("/api/graphql", "doc_id=" + docId + "&variables=" +
                                        QUrl::toPercentEncoding(QString::fromUtf8(variables)));
    }
};

QStringList Addresses(const QList<ST_APIPOST>& posts) {
    QStringList addresses;
    for (const ST_APIPOST& post : posts) {
        for (const ST_APIPICTURE& picture : post.pictures)
            addresses.append(picture.address.section(u'/', -1));
    }
    return addresses;
}

} // namespace

TEST_F(MediaKindAnswers, TrayGivesThreeHighlightsInBothShapes) {
    for (const QByteArray& body :
         {Get("/api/v1/highlights/4242/highlights_tray/"), Query("26970053832668570")}) {
        const auto tray = ParseHighlightsTray(body);
        ASSERT_TRUE(tray);
        // The count is a fatal check because the lines after it index with at(), which must not be
        // given a place past the end.
        ASSERT_EQ(tray->size(), 3);
        EXPECT_EQ(tray->at(0).id, u"17900000000000001"_s);
        EXPECT_EQ(tray->at(1).title, u"Food / Drinks"_s);
        EXPECT_EQ(tray->at(2).title, u"2025"_s);
    }
    // An id that is not a highlight's never reaches a later address.
    const auto odd = ParseHighlightsTray(
        R"({"tray":[{"id":"highlight:1/../x","title":"a"},{"id":"highlight:7","title":"b"}]})");
    ASSERT_TRUE(odd);
    // Two entries go in and one comes out: the highlight: prefix is cut off, 7 is kept, and the
    // entry whose rest is 1/../x is dropped without failing the whole tray.
    ASSERT_EQ(odd->size(), 1);
    EXPECT_EQ(odd->front().id, u"7"_s);
}

TEST_F(MediaKindAnswers, HighlightReelsGiveTheirLargestMediaAndNeverTheCover) {
    for (const QByteArray& body :
         {Get("/api/v1/feed/reels_media/?reel_ids=highlight:17900000000000001"),
          Query("28325328583775973")}) {
        const auto reels = ParseReelsMedia(body, true);
        ASSERT_TRUE(reels);
        ASSERT_EQ(reels->size(), 3);
        // The id keeps its highlight: prefix here, while the tray gives the bare number. Code that
        // matches a reel to its tray entry has to allow for that.
        EXPECT_EQ(reels->at(0).id, u"highlight:17900000000000001"_s);
        EXPECT_EQ(reels->at(1).title, u"Food / Drinks"_s);
        EXPECT_THAT(Addresses(reels->at(0).posts), ElementsAre(u"trip1.jpg"_s, u"trip2.mp4"_s));
        EXPECT_THAT(Addresses(reels->at(2).posts), ElementsAre(u"y2025a.jpg"_s, u"y2025b.jpg"_s));
    }
}

TEST_F(MediaKindAnswers, StoriesGiveThePictureAlwaysAndTheVideoWhenAskedFor) {
    for (const QByteArray& body :
         {Get("/api/v1/feed/reels_media/?reel_ids=4242"), Query("28739385832429456")}) {
        const auto withVideos = ParseReelsMedia(body, true);
        ASSERT_TRUE(withVideos);
        ASSERT_EQ(withVideos->size(), 1);
        EXPECT_EQ(withVideos->front().id, u"4242"_s);
        EXPECT_THAT(Addresses(withVideos->front().posts),
                    ElementsAre(u"story_pic.jpg"_s, u"story_clip.mp4"_s));
        // With videos off the clip disappears from the list altogether; no cover picture takes its
        // place.
        EXPECT_THAT(Addresses(ParseReelsMedia(body, false)->front().posts),
                    ElementsAre(u"story_pic.jpg"_s));
    }
    // The older answer holds the reels only as a map.
    const auto map = ParseReelsMedia(R"({"reels":{"9":{"id":9,"items":[]}},"status":"ok"})", true);
    ASSERT_TRUE(map);
    // The id is the number 9 in the JSON and comes out as text. A reel with an empty items list
    // still counts as a reel.
    EXPECT_EQ(map->front().id, u"9"_s);
}

TEST_F(MediaKindAnswers, ReelsTabPagesOnInBothShapes) {
    const auto first = ParseReelsTabPage(
        Post("/api/v1/clips/user/", "target_user_id=4242&page_size=12&include_feed_video=true"),
        true);
    ASSERT_TRUE(first);
    EXPECT_THAT(Addresses(first->posts), ElementsAre(u"reel1.mp4"_s, u"reel2.mp4"_s));
    EXPECT_TRUE(first->moreAvailable);
    EXPECT_EQ(first->nextCursor, u"QVFDclips2"_s);

    const auto last = ParseReelsTabPage(
        Post("/api/v1/clips/user/", "target_user_id=4242&max_id=QVFDclips2"), true);
    // The cursor checked on the first page, QVFDclips2, went back as max_id to get this one. The
    // last page is known by moreAvailable being false together with an empty cursor.
    ASSERT_TRUE(last);
    EXPECT_THAT(Addresses(last->posts), ElementsAre(u"reel3.mp4"_s));
    EXPECT_FALSE(last->moreAvailable);
    EXPECT_TRUE(last->nextCursor.isEmpty());

    const auto query = ParseReelsTabPage(Query("28728438306809751"), true);
    // The GraphQL answer holds all three reels on a single page, where the REST shape needs two.
    ASSERT_TRUE(query);
    EXPECT_THAT(Addresses(query->posts),
                ElementsAre(u"reel1.mp4"_s, u"reel2.mp4"_s, u"reel3.mp4"_s));
    EXPECT_FALSE(query->moreAvailable);
    // Without videos a reel gives nothing, not its cover.
    EXPECT_TRUE(Addresses(ParseReelsTabPage(Query("28728438306809751"), false)->posts).isEmpty());
}

TEST_F(MediaKindAnswers, TaggedPagesAndTheNodeThatLacksItsMedia) {
    const auto rest = ParseTaggedPage(Get("/api/v1/usertags/4242/feed/?count=20"), true);
    ASSERT_TRUE(rest);
    EXPECT_THAT(Addresses(rest->posts), ElementsAre(u"tag1.jpg"_s, u"tag2.jpg"_s));
    EXPECT_TRUE(rest->moreAvailable);
    EXPECT_EQ(rest->nextCursor, u"6602_777"_s);
    EXPECT_TRUE(rest->lacking.isEmpty());

    const auto query = ParseTaggedPage(Query("29133849526209643"), true);
    ASSERT_TRUE(query);
    EXPECT_THAT(Addresses(query->posts), ElementsAre(u"tag1.jpg"_s));
    EXPECT_EQ(query->nextCursor, u"QVFDtagged2"_s);
    // The node's index, media id and code are each checked, since the id does not follow from the
    // code: T4 read as base 64 digits is 19 * 64 + 56 = 1272, not 6604.
    ASSERT_EQ(query->lacking.size(), 1);
    EXPECT_EQ(query->lacking.front().index, 1);
    EXPECT_EQ(query->lacking.front().mediaId, u"6604"_s);
    EXPECT_EQ(query->lacking.front().code, u"T4"_s);
    // A video nobody asked for lacks nothing.
    EXPECT_TRUE(ParseTaggedPage(Query("29133849526209643"), false)->lacking.isEmpty());

    const auto second =
        ParseTaggedPage(Query("29133849526209643", R"({"id":"4242","after":"QVFDtagged2"})"), true);
    // The second page is chosen by the after cursor inside the JSON variables, which is the
    // nextCursor of the first answer.
    ASSERT_TRUE(second);
    EXPECT_THAT(Addresses(second->posts), ElementsAre(u"tag3.jpg"_s));
    EXPECT_FALSE(second->moreAvailable);
}

TEST_F(MediaKindAnswers, AvatarIsTheLargestPictureOfTheAccountItself) {
    EXPECT_EQ(FindAvatarAddress(Get("/api/v1/users/4242/info/"), u"acct"_s),
              u"http://pics/avatar.jpg"_s);

    // The rows fix the order of preference: the hd entry wins even without a size, then the
    // largest of the versions, then the plain address. The user name is compared without regard to
    // case, as ACCT shows, and a picture belonging to another user name gives an empty string.
    struct {
        const char* name;
        QByteArray body;
        QString expected;
    } const cases[] = {
        {"versions only",
         R"({"user":{"username":"acct","profile_pic_url":"http://p/150.jpg","hd_profile_pic_versions":[{"width":640,"height":640,"url":"http://p/640.jpg"},{"width":320,"height":320,"url":"http://p/320.jpg"}]}})",
         u"http://p/640.jpg"_s},
        {"hd entry without size",
         R"({"data":{"user":{"username":"ACCT","hd_profile_pic_url_info":{"url":"http://p/hd.jpg"},"hd_profile_pic_versions":[{"width":640,"height":640,"url":"http://p/640.jpg"}]}}})",
         u"http://p/hd.jpg"_s},
        {"plain address only", R"({"user":{"username":"acct","profile_pic_url":"http://p/s.jpg"}})",
         u"http://p/s.jpg"_s},
        {"only another account's picture",
         R"({"viewer":{"username":"me","profile_pic_url":"http://p/me.jpg"}})", QString()},
        {"account page",
         "<html><script type=\"application/json\" data-sjs>{\"viewer\":{\"username\":\"me\","
         "\"profile_pic_url\":\"http://p/me.jpg\"},\"xig_user_by_username\":{\"username\":"
         "\"acct\",\"hd_profile_pic_url_info\":{\"url\":\"http://p/page.jpg\"}}}</script></html>",
         u"http://p/page.jpg"_s},
        {"not a web address", R"({"user":{"username":"acct","profile_pic_url":"file:///etc/x"}})",
         QString()},
    };
    // The row's name is printed on a mismatch, since every row fails at this same place.
    for (const auto& c : cases)
        EXPECT_EQ(FindAvatarAddress(c.body, u"acct"_s), c.expected) << c.name;
}

TEST(MediaKindAnswerShapes, AnswersOfAnotherShapeAreNone) {
    // The bodies stand for four ways to be wrong: no JSON at all, an object without the expected
    // keys, a null where the user belongs, and an array at the top. Each gives an empty optional,
    // which a caller can tell from a valid answer with nothing in it.
    for (const QByteArray& body : {QByteArray("<html></html>"), QByteArray(R"({"status":"ok"})"),
                                   QByteArray(R"({"data":{"user":null}})"), QByteArray("[1,2]")}) {
        EXPECT_FALSE(ParseHighlightsTray(body)) << body.toStdString();
        EXPECT_FALSE(ParseReelsMedia(body, true)) << body.toStdString();
        EXPECT_FALSE(ParseReelsTabPage(body, true)) << body.toStdString();
        EXPECT_FALSE(ParseTaggedPage(body, true)) << body.toStdString();
    }
}
