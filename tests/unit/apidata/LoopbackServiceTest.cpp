// The late-2026 answers as the loopback server serves them for a generated
// account: both working feeds page through every post and end.
#include "ApiDataServe.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

using testsupport::HttpRequest;

constexpr int kPictures = 30; // two full pages and a short one

// Builds the form post of the posts query. An empty cursor leaves "after" out altogether, which
// asks for the first page; the variables stay an open JSON object until the cursor has had its
// chance to go in.
HttpRequest PostsQuery(const QString& after) {
    QByteArray variables =
        R"({"data":{"count":12,"include_reel_media_seen_timestamp":false,"include_relationship_info":true,"latest_besties_reel_media":false,"latest_reel_media":false},"username":"acct")";
    if (!after.isEmpty())
        variables += R"(,"after":")" + after.toLatin1() + '"';
    variables += '}';
    HttpRequest request;
    request.method = "POST";
    request.target = request.path = "/api/graphql";
    request.headers = {{"Cookie", "sessionid=s"}, {"X-FB-LSD", "loopbackLsd"}};
    // The values are percent-encoded so that they stay whole inside one form field: the colon of
    // "loopbackDtsg:1" travels as %3A.
    request.body = "doc_id=34579740524958711&server_timestamps=true&lsd=loopbackLsd&fb_dtsg=" +
                   QUrl::toPercentEncoding(QStringLiteral("loopbackDtsg:1")) +
                   "&variables=" + QUrl::toPercentEncoding(QString::fromLatin1(variables));
    return request;
}

class LoopbackService : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one starts with its own handler. The
    // account values and the generated lists must carry the same user id, 4242.
    testsupport::HttpHandler handler = testsupport::AnswerSetHandler(
        testsupport::LoadAnswerSet(
            QStringLiteral("late-2026"),
            testsupport::AccountValues(QStringLiteral("acct"), QStringLiteral("4242"))),
        testsupport::GeneratedAccountLists(QStringLiteral("http://pics"), QStringLiteral("4242"),
                                           kPictures));

    // A wrong status is recorded but does not stop the test. A body that is not JSON gives an
    // empty object, which then fails the counts of the caller.
    QJsonObject Json(const HttpRequest& request) const {
        const testsupport::HttpReply reply = handler(request);
        EXPECT_EQ(reply.status, 200) << request.target.toStdString();
        return QJsonDocument::fromJson(reply.body).object();
    }
};

TEST_F(LoopbackService, UsernameFeedPagesThroughEveryPost) {
    QStringList pictures;
    QString cursor;
    // Thirty posts need three pages of 12, 12 and 6. The limit of five ends the loop even if the
    // server keeps saying that more follows, and the count below then shows the surplus.
    for (int page = 0; page < 5; ++page) {
        const QJsonObject answer = Json(testsupport::GetRequest(
            "/api/v1/feed/user/acct/username/?count=12" +
            (cursor.isEmpty() ? QByteArray() : "&max_id=" + cursor.toLatin1())));
        EXPECT_EQ(answer.value(QStringLiteral("user")).toObject().value(QStringLiteral("pk")),
                  QStringLiteral("4242"));
        // A missing key anywhere in the chain yields an empty string instead of an error, so the
        // addresses are compared below as well as their number.
        for (const QJsonValue item : answer.value(QStringLiteral("items")).toArray())
            pictures.append(item[QStringLiteral("image_versions2")][QStringLiteral("candidates")][0]
                                [QStringLiteral("url")]
                                    .toString());
        if (!answer.value(QStringLiteral("more_available")).toBool())
            break;
        cursor = answer.value(QStringLiteral("next_max_id")).toString();
    }
    // Stops the test here on a wrong count, since first() and last() need a list that is not
    // empty.
    ASSERT_EQ(pictures.size(), kPictures);
    EXPECT_EQ(pictures.first(), QStringLiteral("http://pics/p1.jpg"));
    EXPECT_EQ(pictures.last(), QStringLiteral("http://pics/p30.jpg"));
}

TEST_F(LoopbackService, PostsQueryPagesThroughEveryPost) {
    int posts = 0;
    QString cursor;
    for (int page = 0; page < 5; ++page) {
        const QJsonObject connection = Json(PostsQuery(cursor))[QStringLiteral(
            "data")][QStringLiteral("xdt_api__v1__feed__user_timeline_graphql_connection")]
                                           .toObject();
        posts += int(connection.value(QStringLiteral("edges")).toArray().size());
        const QJsonObject pageInfo = connection.value(QStringLiteral("page_info")).toObject();
        if (!pageInfo.value(QStringLiteral("has_next_page")).toBool()) {
            // The key has to be there with the value null: for a missing key isNull() would be
            // false.
            EXPECT_TRUE(pageInfo.value(QStringLiteral("end_cursor")).isNull());
            break;
        }
        cursor = pageInfo.value(QStringLiteral("end_cursor")).toString();
    }
    EXPECT_EQ(posts, kPictures);
}

// The cursor carries the account's own id, but 99 lies beyond the thirty posts. Both requests must
// be refused instead of being answered with the first page or with another account.
TEST_F(LoopbackService, UnknownCursorOrCodeIsNotFound) {
    EXPECT_EQ(
        handler(testsupport::GetRequest("/api/v1/feed/user/acct/username/?count=12&max_id=99_4242"))
            .status,
        404);
    EXPECT_EQ(handler(testsupport::GetRequest("/nobody/")).status, 404);
}

} // namespace
