// The listing routes of the web API reader in the order of their tables,
// against small in-process answers of the service's late-2026 shapes.
#include "app/ServiceCheck.h"
#include "sources/AccountIdCache.h"
#include "sources/api/InstagramApiReader.h"
#include "sources/api/ListingRunMemory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kBase = u"https://ig.test"_s;

// The account page as a navigation gets it: the id in its page_logging.
const QByteArray kAccountPage =
    R"(<script type="application/json" data-sjs>{"page_logging":{"name":"profilePage",)"
    R"("params":{"profile_id":"4242"}}}</script>)";

ST_APIRESPONSE Answer(int status, const QByteArray& body, const QString& finalAddress = {}) {
    ST_APIRESPONSE answer;
    answer.arrived = true;
    answer.status = status;
    answer.body = body;
    answer.finalAddress = finalAddress;
    return answer;
}

QByteArray Item(const QString& code) {
    return R"({"code":")" + code.toUtf8() +
           R"(","media_type":1,"image_versions2":{"candidates":[{"url":"https://cdn.test/)" +
           code.toUtf8() + R"(.jpg","width":1,"height":1}]}})";
}

class ListingRoutesTest : public ::testing::Test {
protected:
    using Handler = std::function<ST_APIRESPONSE(const ST_APIREQUEST&)>;

    ST_APILISTING Read(bool loggedIn, const QString& name = u"someone"_s) {
        return Reader().ReadInstagramApi(Album(loggedIn, name));
    }

    static ST_INSTAGRAMAPIALBUM Album(bool loggedIn, const QString& name) {
        ST_INSTAGRAMAPIALBUM album;
        album.albumName = name;
        album.accountName = name;
        album.apiBase = kBase;
        album.loggedIn = loggedIn;
        return album;
    }

    CInstagramApiReader Reader() {
        CInstagramApiReader reader(
            [this](const ST_APIREQUEST& request) {
                asked.append(request);
                const QString path = QUrl(request.address).path();
                return answers.contains(path) ? answers.value(path)(request)
                                              : Answer(404, R"({"status":"fail"})");
            },
            [this](const QString& address, const QString&) { listed.append(address); },
            [] { return false; });
        reader.SetPacing(ST_APIPACING{{}, {}, {}, 2, {}, 1});
        reader.SetSleeper([](std::chrono::milliseconds) { return true; });
        reader.SetRunMemory(&memory);
        reader.SetIdCache(&cache);
        return reader;
    }

    QStringList Paths() const {
        QStringList paths;
        for (const ST_APIREQUEST& request : asked)
            paths.append(QUrl(request.address).path());
        return paths;
    }

    QTemporaryDir dir;
    CAccountIdCache cache{dir.path() + u"/ids.txt"_s};
    CListingRunMemory memory;
    QHash<QString, Handler> answers;
    QList<ST_APIREQUEST> asked;
    QStringList listed;
};

TEST_F(ListingRoutesTest, LoggedOutTheUsernameFeedListsEveryPageAndGivesTheId) {
    answers.insert(u"/someone/"_s,
                   [](const ST_APIREQUEST&) { return Answer(200, "<html></html>"); });
    answers.insert(u"/api/v1/users/web_profile_info/"_s,
                   [](const ST_APIREQUEST&) { return Answer(429, "{}"); });
    answers.insert(u"/api/v1/feed/user/someone/username/"_s, [](const ST_APIREQUEST& request) {
        const bool first = !request.address.contains(u"max_id"_s);
        return Answer(200, R"({"items":[)" + Item(first ? u"A"_s : u"B"_s) +
                               R"(],"more_available":)" + (first ? "true" : "false") +
                               R"(,"next_max_id":"N2","user":{"pk":"4242","username":"someone"}})");
    });

    const ST_APILISTING result = Read(false);

    EXPECT_EQ(result.end, ApiListingEnd::Finished) << result.reason.toStdString();
    EXPECT_EQ(listed, (QStringList{u"https://cdn.test/A.jpg"_s, u"https://cdn.test/B.jpg"_s}));
    EXPECT_EQ(asked.last().address,
              kBase + u"/api/v1/feed/user/someone/username/?count=12&max_id=N2"_s);
    EXPECT_EQ(cache.Find(u"someone"_s), u"4242"_s);
}

TEST_F(ListingRoutesTest, LoggedInTheSitesOwnQueryCarriesThePageTokensAndRefusalsAreRemembered) {
    answers.insert(u"/"_s, [](const ST_APIREQUEST&) {
        return Answer(200, R"(<html><script type="application/json" id="__eqmc">)"
                           R"({"l":"LSD1","f":"DTSG:1"}</script></html>)");
    });
    answers.insert(u"/someone/"_s, [](const ST_APIREQUEST&) { return Answer(200, kAccountPage); });
    answers.insert(u"/api/graphql"_s, [](const ST_APIREQUEST&) {
        return Answer(200, "<html>home</html>", kBase + u"/"_s);
    });
    answers.insert(u"/graphql/query"_s, [](const ST_APIREQUEST&) {
        return Answer(200, R"({"data":{"xdt_api__v1__feed__user_timeline_graphql_connection":)"
                           R"({"edges":[{"node":)" +
                               Item(u"Q"_s) + R"(}],"page_info":{"has_next_page":false}}}})");
    });

    EXPECT_EQ(Read(true).end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, QStringList{u"https://cdn.test/Q.jpg"_s});
    const ST_APIREQUEST& query = asked.last();
    EXPECT_EQ(query.fbLsd, u"LSD1"_s);
    const QUrlQuery form(QString::fromUtf8(*query.form));
    EXPECT_EQ(form.queryItemValue(u"doc_id"_s), kLoggedInQueryDocId);
    EXPECT_EQ(form.queryItemValue(u"lsd"_s), u"LSD1"_s);
    EXPECT_EQ(form.queryItemValue(u"fb_dtsg"_s, QUrl::FullyDecoded), u"DTSG:1"_s);
    EXPECT_EQ(form.queryItemValue(u"server_timestamps"_s), u"true"_s);

    // A second album of the run: the query address that sent us home is not
    // asked again, the home page's tokens are kept and the id comes from the cache.
    asked.clear();
    EXPECT_EQ(Read(true).end, ApiListingEnd::Finished);
    EXPECT_EQ(Paths(), QStringList{u"/graphql/query"_s});
}

TEST_F(ListingRoutesTest, ACachedIdWhoseFeedIsGoneIsLookedUpAgainOnce) {
    cache.Remember(u"someone"_s, u"999"_s);
    answers.insert(u"/someone/"_s, [](const ST_APIREQUEST&) { return Answer(200, kAccountPage); });
    answers.insert(u"/api/v1/feed/user/4242/"_s, [](const ST_APIREQUEST&) {
        return Answer(200, R"({"items":[)" + Item(u"A"_s) +
                               R"(],"more_available":false,"user":{"username":"someone"}})");
    });

    EXPECT_EQ(Read(true).end, ApiListingEnd::Finished);
    EXPECT_EQ(listed, QStringList{u"https://cdn.test/A.jpg"_s});
    // The home page (for the tokens of the site's queries, not served here) first.
    EXPECT_EQ(Paths(), (QStringList{u"/"_s, u"/api/v1/feed/user/999/"_s, u"/someone/"_s,
                                    u"/api/v1/feed/user/4242/"_s}));
    EXPECT_EQ(cache.Find(u"someone"_s), u"4242"_s);
}

TEST_F(ListingRoutesTest, ACursorLongerThan4KiBEndsTheListingCutShort) {
    answers.insert(u"/api/v1/feed/user/4242/"_s, [](const ST_APIREQUEST&) {
        return Answer(200, R"({"items":[)" + Item(u"A"_s) +
                               R"(],"more_available":true,"next_max_id":")" +
                               QByteArray(5000, 'c') + R"("})");
    });
    const ST_APILISTING result = Read(true, u"4242"_s);
    EXPECT_EQ(result.end, ApiListingEnd::CutShort);
    EXPECT_TRUE(result.reason.contains(u"4 KiB"_s));
    EXPECT_EQ(Paths(), (QStringList{u"/"_s, u"/api/v1/feed/user/4242/"_s}));
}

TEST_F(ListingRoutesTest, EveryRouteRefusingNamesEachAndSaysLimitedOnlyWhenAllSaidSo) {
    const Handler feedback = [](const ST_APIREQUEST&) {
        return Answer(400, R"({"message":"feedback_required","status":"fail"})");
    };
    for (const QString& path :
         {u"/api/v1/feed/user/4242/"_s, u"/graphql/query"_s, u"/api/v1/feed/user/4242/username/"_s})
        answers.insert(path, feedback);
    const ST_APILISTING result = Read(true, u"4242"_s);
    EXPECT_EQ(result.end, ApiListingEnd::Failed);
    EXPECT_TRUE(result.reason.startsWith(u"Instagram 暂时限制"_s)) << result.reason.toStdString();
    for (const QString& route : {u"REST 接口"_s, u"网页查询"_s, u"登录查询"_s, u"用户名动态"_s})
        EXPECT_TRUE(result.reason.contains(route)) << route.toStdString();
}

TEST_F(ListingRoutesTest, TheServiceCheckAsksEveryRouteOnceAndSaysWhichAnswered) {
    answers.insert(u"/someone/"_s, [](const ST_APIREQUEST&) { return Answer(200, kAccountPage); });
    answers.insert(u"/api/v1/users/web_profile_info/"_s,
                   [](const ST_APIREQUEST&) { return Answer(429, "{}"); });
    answers.insert(u"/api/v1/feed/user/someone/username/"_s, [](const ST_APIREQUEST&) {
        return Answer(200, R"({"items":[)" + Item(u"A"_s) + "," + Item(u"B"_s) +
                               R"(],"more_available":true,"next_max_id":"N2"})");
    });

    const QList<ST_ROUTEPROBE> rows = Reader().ProbeRoutes(Album(false, u"someone"_s));

    QStringList names;
    for (const ST_ROUTEPROBE& row : rows)
        names.append(row.route);
    // The routes of November 2026 first, then the older ones; then the
    // kinds' rows that apply to a visitor (the profile picture's).
    EXPECT_EQ(names,
              (QStringList{u"账号页面"_s, u"web_profile_info"_s, u"topsearch"_s, u"账号页面帖子"_s,
                           u"游客查询"_s, u"用户名动态"_s, u"资料页帖子"_s, u"REST 接口"_s,
                           u"账号资料（编号）"_s, u"账号资料（名称）"_s}));
    // First pages only, and no picture handed on; the account page's and the
    // profile's posts are read from the lookup's own answers, not asked for
    // again (nor is the profile for its picture); the home page (not served)
    // was asked for the visitor query's token.
    EXPECT_EQ(asked.size(), 7);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(rows.at(5).posts, 2);
    EXPECT_EQ(rows.at(5).request, kBase + u"/api/v1/feed/user/someone/username/"_s);
    EXPECT_TRUE(CServiceCheck::Passed(rows));
    const QString table = CServiceCheck::FormatTable(rows);
    EXPECT_TRUE(table.contains(
        u"用户名动态\thttps://ig.test/api/v1/feed/user/someone/username/\t成功\t2\t"_s))
        << table.toStdString();
    EXPECT_EQ(table.count(u'\n'), 10);

    // Without a feed that gives posts the check fails.
    QList<ST_ROUTEPROBE> noPosts = rows;
    noPosts[5].posts = 0;
    EXPECT_FALSE(CServiceCheck::Passed(noPosts));
}

} // namespace
