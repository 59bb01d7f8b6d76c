// The late-2026 service as data: each request the client sends, anonymous and
// signed in, gets the answer the service gave then.
#include "ApiAnswerSet.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

const QByteArray kLsd = "lsd-token";
const QByteArray kDtsg = "dtsg:token";
const QByteArray kSession = "csrftoken=c; sessionid=s; ds_user_id=1";
// Deliberately one closing brace short: TimelineForm may still splice an "after" member in and
// then closes the object itself. Used as it stands, this is not valid JSON.
const QByteArray kTimelineVariables =
    R"({"data":{"count":12,"include_reel_media_seen_timestamp":false,"include_relationship_info":true,"latest_besties_reel_media":false,"latest_reel_media":false},"username":"acct")";

// The placeholder values handed to the answer set. They come back in the expected bodies of the
// route table, for example user_id as "profile_id":"4242" and lsd as "l":"lsd-token", so a change
// here has to be carried over there.
CTemplateValues Values() {
    CTemplateValues values;
    values.Set(QStringLiteral("account"), QStringLiteral("acct"))
        .Set(QStringLiteral("user_id"), QStringLiteral("4242"))
        .Set(QStringLiteral("full_name"), QStringLiteral("Acct"))
        .Set(QStringLiteral("profile_pic_url"), QStringLiteral("http://h/p.jpg"))
        .Set(QStringLiteral("csrftoken"), QStringLiteral("csrf"))
        .Set(QStringLiteral("lsd"), QString::fromLatin1(kLsd))
        .Set(QStringLiteral("fb_dtsg"), QString::fromLatin1(kDtsg));
    return values;
}

// One page of one post for every cursor but "end"; the post "abc" exists.
std::optional<CTemplateValues> Lists(const QString& kind, const QString& key) {
    // No value means there is no such page or post. The code "abc" is checked for the kind "post"
    // alone; for other kinds any key but "end" yields a page.
    if (key == QStringLiteral("end") ||
        (kind == QStringLiteral("post") && key != QStringLiteral("abc")))
        return std::nullopt;
    CTemplateValues values;
    CTemplateValues& item = values.Add(QStringLiteral("items"));
    // Every field of the item gets the same text, because the route cases look at cursors, tokens
    // and statuses and not at the item's own values.
    for (const char* name : {"pk", "id", "code", "taken_at", "likes", "full_url", "low_url"})
        item.Set(QString::fromLatin1(name), QStringLiteral("7"));
    // The next cursor is built from the key that was asked for, so an answer shows which cursor
    // reached this function: no cursor gives "+1", "p2" gives "p2+1" and "c2" gives "c2+1".
    values.Set(QStringLiteral("num_results"), QStringLiteral("1"))
        .Set(QStringLiteral("more_available"), QStringLiteral("true"))
        .Set(QStringLiteral("next_cursor"), key + QStringLiteral("+1"));
    return values;
}

// Builds a form body in the order of the list. Each value is percent-encoded before it goes into
// the query, so an '&', '=' or '+' inside the JSON variables stays part of its value. Names go in
// as they are and must be plain.
QByteArray Form(const QList<std::pair<QString, QString>>& fields) {
    QUrlQuery form;
    for (const auto& [name, value] : fields)
        form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return form.toString(QUrl::FullyEncoded).toLatin1();
}

// The form of the posts query. The lsd token is a parameter so that a case can send a stale one;
// it goes into the body here, while Post puts the header's copy in separately.
QByteArray TimelineForm(const QByteArray& lsd, const QString& after = {}) {
    QByteArray variables = kTimelineVariables;
    // With the cursor "c2" the variables end in ,"after":"c2"} and without one in
    // "username":"acct"}. The cursor is not escaped for JSON, so it must hold no quotes or
    // backslashes.
    if (!after.isEmpty())
        variables += ",\"after\":\"" + after.toLatin1() + '"';
    variables += '}';
    return Form({{QStringLiteral("doc_id"), QStringLiteral("34579740524958711")},
                 {QStringLiteral("variables"), QString::fromLatin1(variables)},
                 {QStringLiteral("server_timestamps"), QStringLiteral("true")},
                 {QStringLiteral("lsd"), QString::fromLatin1(lsd)},
                 {QStringLiteral("fb_dtsg"), QString::fromLatin1(kDtsg)}});
}

// One row of the route table: a request and what must come back for it. The test reads status
// first, since 0 means that bodyHas is not looked at.
struct ST_ROUTECASE {
    const char* what;
    ST_SERVEDREQUEST request;
    int status;          // 0: no answer at all
    const char* bodyHas; // a piece of the body
    // Asks for the same set with the "refuse-all" variant switched on, so one request can appear
    // twice in the table with different answers: "/acct/" gives 200 without it and 302 with it.
    bool refuseAll = false;
};

// GoogleTest finds this by its name and argument type and prints the case's description when a
// case fails, in place of the struct's raw bytes.
void PrintTo(const ST_ROUTECASE& c, std::ostream* os) {
    *os << c.what;
}

// Splits the target at its first '?': "/web/search/topsearch/?query=acct" becomes that path up to
// the slash and the query "query=acct". Without a '?' the whole target is the path and the query
// stays empty. An empty cookie means an anonymous request, with no Cookie header at all.
ST_SERVEDREQUEST Get(const char* target, const QByteArray& cookie = {}) {
    const QByteArray whole(target);
    const qsizetype question = whole.indexOf('?');
    ST_SERVEDREQUEST request{"GET",
                             whole.left(question < 0 ? whole.size() : question),
                             question < 0 ? QByteArray() : whole.mid(question + 1),
                             {},
                             {}};
    if (!cookie.isEmpty())
        request.headers.emplace_back("Cookie", cookie);
    return request;
}

// The path is taken whole, without looking for a query. Cookie and lsd header are left out when
// empty, which is how the table gets its anonymous case and its case without the header from the
// same form.
ST_SERVEDREQUEST Post(const char* path, const QByteArray& form, const QByteArray& cookie = {},
                      const QByteArray& lsdHeader = {}) {
    ST_SERVEDREQUEST request{"POST", path, {}, {}, form};
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    if (!cookie.isEmpty())
        request.headers.emplace_back("Cookie", cookie);
    if (!lsdHeader.isEmpty())
        request.headers.emplace_back("x-fb-lsd", lsdHeader);
    return request;
}

// Carries no tokens. The "post query" case needs them and appends lsd and fb_dtsg to the finished
// form by hand, already percent-encoded.
QByteArray QueryForm(const char* docId, const QByteArray& variables = "{}") {
    return Form({{QStringLiteral("doc_id"), QString::fromLatin1(docId)},
                 {QStringLiteral("variables"), QString::fromLatin1(variables)}});
}

class Late2026 : public ::testing::TestWithParam<ST_ROUTECASE> {};

// Loads the set afresh for each row, asks it for one answer and compares. Lists supplies the
// pages, so no server or account generator takes part.
TEST_P(Late2026, AnswersAsTheServiceDid) {
    QString error;
    const std::optional<CApiAnswerSet> set =
        CApiAnswerSet::Load(QStringLiteral("late-2026"), Values(), error);
    ASSERT_TRUE(set) << error.toStdString();
    const ST_ROUTECASE& c = GetParam();
    const QStringList variants =
        c.refuseAll ? QStringList{QStringLiteral("refuse-all")} : QStringList();
    const std::optional<ST_SERVEDANSWER> answer = set->Answer(c.request, variants, Lists);
    if (c.status == 0) {
        // The name is read just when the check fails, and then there is an answer to read it from.
        EXPECT_FALSE(answer) << answer->name.toStdString();
        return;
    }
    // Has to stop the test here, because the checks below look inside the answer.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->name.toStdString();
    EXPECT_TRUE(answer->body.contains(c.bodyHas))
        << answer->name.toStdString() << ": " << answer->body.toStdString();
}

// Many rows come in groups that differ in one point, so that a failure tells which condition of a
// route broke: with or without the session cookie, with or without the lsd header, a fresh or a
// stale token, a right or a wrong count. The posts query, for instance, gives 200 with cookie,
// token and header, but 403 when the header is missing or the token is "old". The rows ending in
// true repeat some requests under the refusing variant, where the home page and the login page
// still answer 200.
INSTANTIATE_TEST_SUITE_P(
    Routes, Late2026,
    ::testing::Values(
        ST_ROUTECASE{"home page tokens", Get("/"), 200, R"({"l":"lsd-token","f":"dtsg:token")"},
        ST_ROUTECASE{"profile anonymous", Get("/api/v1/users/web_profile_info/?username=acct"), 429,
                     "Please wait"},
        ST_ROUTECASE{"profile signed in",
                     Get("/api/v1/users/web_profile_info/?username=acct", kSession), 400,
                     R"("message":"feedback_required","spam":true)"},
        ST_ROUTECASE{"topsearch anonymous misses the account",
                     Get("/web/search/topsearch/?query=acct"), 200, R"("username":"acct_fan")"},
        ST_ROUTECASE{"topsearch signed in", Get("/web/search/topsearch/?query=acct", kSession), 404,
                     "<html"},
        ST_ROUTECASE{"account page", Get("/acct/"), 200, R"("profile_id":"4242")"},
        ST_ROUTECASE{"another account's page", Get("/someone_else/"), 0, ""},
        ST_ROUTECASE{"feed by id", Get("/api/v1/feed/user/4242/?count=12", kSession), 302, ""},
        ST_ROUTECASE{"username feed", Get("/api/v1/feed/user/acct/username/?count=12"), 200,
                     R"("next_max_id":"+1","user":{"pk":"4242")"},
        ST_ROUTECASE{"username feed, next page",
                     Get("/api/v1/feed/user/acct/username/?count=12&max_id=p2", kSession), 200,
                     R"("next_max_id":"p2+1")"},
        ST_ROUTECASE{"username feed, wrong count", Get("/api/v1/feed/user/acct/username/?count=50"),
                     0, ""},
        ST_ROUTECASE{"retired query id, signed in",
                     Post("/graphql/query", QueryForm("7950326061742207"), kSession), 401,
                     R"("require_login":true)"},
        ST_ROUTECASE{"retired query id, anonymous",
                     Post("/graphql/query", QueryForm("7898261790222653")), 401,
                     "Please wait a few minutes"},
        ST_ROUTECASE{"other query, signed in", Post("/graphql/query", QueryForm("123"), kSession),
                     400, "feedback_required"},
        ST_ROUTECASE{"other query, anonymous", Post("/graphql/query", QueryForm("123")), 401,
                     "Please wait"},
        ST_ROUTECASE{"posts query", Post("/api/graphql", TimelineForm(kLsd), kSession, kLsd), 200,
                     R"("end_cursor":"+1"}}},"extensions":{"is_final":true})"},
        ST_ROUTECASE{"posts query, next page",
                     Post("/api/graphql", TimelineForm(kLsd, QStringLiteral("c2")), kSession, kLsd),
                     200, R"("has_next_page":true,"end_cursor":"c2+1")"},
        ST_ROUTECASE{"posts query without the header",
                     Post("/api/graphql", TimelineForm(kLsd), kSession), 403, "<html"},
        ST_ROUTECASE{"posts query with a stale token",
                     Post("/api/graphql", TimelineForm("old"), kSession, "old"), 403, "<html"},
        ST_ROUTECASE{"post query",
                     Post("/api/graphql",
                          QueryForm("27128499623469141", R"({"shortcode":"abc"})") +
                              "&lsd=lsd-token&fb_dtsg=dtsg%3Atoken",
                          kSession, kLsd),
                     200, R"({"data":{"xdt_api__v1__media__shortcode__web_info":{"items":[{)"},
        ST_ROUTECASE{"retired query at the site's path",
                     Post("/api/graphql", QueryForm("17888483320059182"), kSession, kLsd), 200,
                     R"({"errors":[{"message":"execution error","severity":"CRITICAL")"},
        ST_ROUTECASE{"media info signed in", Get("/api/v1/media/7/info/", kSession), 400,
                     "feedback_required"},
        ST_ROUTECASE{"media info anonymous", Get("/api/v1/media/7/info/"), 403, "fail"},
        ST_ROUTECASE{"refusing: username feed", Get("/api/v1/feed/user/acct/username/?count=12"),
                     302, "", true},
        ST_ROUTECASE{"refusing: account page", Get("/acct/"), 302, "", true},
        ST_ROUTECASE{"the login page the refusals lead to", Get("/accounts/login/?next=%2Facct%2F"),
                     200, "loginForm", true},
        ST_ROUTECASE{"refusing: posts query",
                     Post("/api/graphql", TimelineForm(kLsd), kSession, kLsd), 403, "<html", true},
        ST_ROUTECASE{"refusing: home page still gives tokens", Get("/"), 200, "__eqmc", true}));

} // namespace
