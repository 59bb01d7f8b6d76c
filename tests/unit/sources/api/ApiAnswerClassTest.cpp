// What every answer of the web API means: each answer shape sorted into its
// class, the action each class asks of the reader, and the network failures
// the engine reports.
#include "sources/api/ApiAnswerClass.h"
#include "sources/api/InstagramApiFetch.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

using namespace Qt::StringLiterals;

namespace {

// --- the classification table ---

struct ST_ANSWERCASE {
    // Printed by PrintTo and so shown in a failure; it has no part in the classification.
    const char* name;
    int status;
    QByteArray body;
    const char* finalPath; // nullptr: no redirect
    // Whether the request carried a session, handed to Classify beside the answer. The redirect
    // home appears with both values and keeps its class.
    bool sessionSent;
    ApiAnswerKind kind;
    // The path counts as well as the answer: a 404 under /api/v1/ means a retired route, a 404 on
    // /someone/ means not found. It stands last with a default, so that a row names it only when
    // it asks elsewhere.
    const char* askedPath = "/api/v1/feed/user/1/?count=12";
};

// GoogleTest finds this function through the argument's type, so it has to stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ST_ANSWERCASE& c, std::ostream* os) {
    *os << c.name;
}

class AnswerClass : public ::testing::TestWithParam<ST_ANSWERCASE> {};

// Each row becomes a complete answer and goes through Classify. Describe is called with the same
// kind and status, so every class in the table must also have words for the user.
TEST_P(AnswerClass, IsRecognised) {
    const ST_ANSWERCASE& c = GetParam();
    const QString asked =
        QStringLiteral("https://www.instagram.com") + QString::fromLatin1(c.askedPath);
    ST_APIRESPONSE answer;
    // The table is about answers that came in. An answer with arrived false is classed by its
    // network failure instead, as the last test shows.
    answer.arrived = true;
    answer.status = c.status;
    answer.body = c.body;
    // With no redirect the final address equals the asked one. That equality is what an answer
    // from the asked route looks like, so leaving the field empty would describe a different case.
    answer.finalAddress =
        c.finalPath ? QStringLiteral("https://www.instagram.com") + QString::fromLatin1(c.finalPath)
                    : asked;
    EXPECT_EQ(CApiAnswerClass::Classify(asked, answer, c.sessionSent), c.kind);
    EXPECT_FALSE(CApiAnswerClass::Describe(c.kind, c.status).isEmpty());
}

// Several rows differ in one detail, and that detail decides. The Chinese wait message with
// require_login is a LoginWall when igweb_rollout is present and a PleaseWait when it is not. A
// 403 is LoginNeeded with an empty body, Forbidden with an HTML page and PleaseWait with the wait
// message. GraphQL errors count as a failure beside null data, but not beside real data. When
// adding a rule to Classify, check it against these neighbours.
const ST_ANSWERCASE ANSWER_CASES[] = {
    {"FeedPage",
     200,
     R"({"items":[],"more_available":false,"status":"ok"})",
     {},
     false,
     ApiAnswerKind::Ok},
    {"Unauthorized",
     401,
     R"({"message":"","status":"fail"})",
     {},
     false,
     ApiAnswerKind::LoginNeeded},
    {"Forbidden", 403, "", {}, true, ApiAnswerKind::LoginNeeded},
    {"LoginRequired",
     400,
     R"({"message":"login_required","status":"fail"})",
     {},
     false,
     ApiAnswerKind::LoginNeeded},
    {"CheckpointRequired",
     400,
     R"({"message":"checkpoint_required","checkpoint_url":"/challenge/","status":"fail"})",
     {},
     true,
     ApiAnswerKind::LoginNeeded},
    {"ChallengeRequired",
     400,
     R"({"message":"challenge_required","status":"fail"})",
     {},
     true,
     ApiAnswerKind::LoginNeeded},
    {"RequireLoginFlag",
     200,
     R"({"require_login":true,"status":"fail"})",
     {},
     false,
     ApiAnswerKind::LoginNeeded},
    {"RedirectToLogin", 200, "<html></html>", "/accounts/login/?next=%2F", false,
     ApiAnswerKind::LoginNeeded},
    {"RedirectToChallenge", 200, "<html></html>", "/challenge/action/", true,
     ApiAnswerKind::LoginNeeded},
    {"RedirectToAuthPlatform", 200, "<html></html>", "/auth_platform/codeentry/", true,
     ApiAnswerKind::LoginNeeded},
    // Sent home, with or without a session: the route is closed (whether the
    // home page itself redirects is the walker's to ask).
    {"RedirectHomeWithoutSession", 200, "<html></html>", "/", false, ApiAnswerKind::RedirectedHome},
    {"RedirectHomeWithSession", 200, "<html></html>", "/", true, ApiAnswerKind::RedirectedHome},
    // The login wall of late 2026, its message in the language asked for.
    {"LoginWallChinese",
     401,
     R"({"message":"请稍等几分钟再试。","require_login":true,"igweb_rollout":true,"status":"fail"})",
     {},
     false,
     ApiAnswerKind::LoginWall},
    {"LoginWallGerman",
     401,
     R"({"message":"Bitte warte einige Minuten, bevor du es erneut versuchst.","require_login":true,"igweb_rollout":true,"status":"fail"})",
     {},
     true,
     ApiAnswerKind::LoginWall},
    {"PleaseWaitInChinese",
     401,
     R"({"message":"请稍等几分钟再试。","require_login":true,"status":"fail"})",
     {},
     true,
     ApiAnswerKind::PleaseWait},
    {"LoggedOutQuery",
     200,
     R"({"errors":[{"message":"Unauthorized logged out query.","code":1675002}],"data":null,"status":"ok"})",
     {},
     false,
     ApiAnswerKind::LoginNeeded,
     "/api/graphql"},
    {"VariablesOutOfDate",
     200,
     R"({"errors":[{"message":"missing_required_variable_value","code":1675012}],"data":null,"status":"ok"})",
     {},
     true,
     ApiAnswerKind::QueryOutdated,
     "/api/graphql"},
    {"PartialErrorsBesideData",
     200,
     R"({"data":{"xdt_api__v1__feed__user_timeline_graphql_connection":{"edges":[]}},"errors":[{"message":"field_exception","code":1675030}],"status":"ok"})",
     {},
     true,
     ApiAnswerKind::Ok,
     "/api/graphql"},
    {"TooManyRequests", 429, "", {}, false, ApiAnswerKind::RateLimited},
    {"PleaseWaitWhileLoggedIn",
     401,
     R"({"message":"Please wait a few minutes before you try again.","require_login":true,"status":"fail"})",
     {},
     true,
     ApiAnswerKind::PleaseWait},
    {"PleaseWaitForbidden",
     403,
     R"({"message":"Please wait a few minutes before you try again.","status":"fail"})",
     {},
     false,
     ApiAnswerKind::PleaseWait},
    {"RetiredQueryErrorsOnly",
     200,
     R"({"errors":[{"message":"execution error","severity":"CRITICAL"}],"data":null,"status":"ok"})",
     {},
     true,
     ApiAnswerKind::QueryFailed},
    {"UserAgentMismatch",
     400,
     R"({"message":"useragent mismatch","status":"fail"})",
     {},
     false,
     ApiAnswerKind::RequestRejected},
    {"SecFetchPolicy",
     400,
     R"({"message":"SecFetch Policy violation","status":"fail"})",
     {},
     false,
     ApiAnswerKind::RequestRejected},
    {"ForbiddenPage", 403, "<!DOCTYPE html><html>403</html>", {}, false, ApiAnswerKind::Forbidden},
    {"FeedbackRequired",
     400,
     R"({"message":"feedback_required","spam":true,"feedback_title":"Try Again Later","status":"fail"})",
     {},
     true,
     ApiAnswerKind::FeedbackRequired},
    {"ServerError", 500, "<html>oops</html>", {}, false, ApiAnswerKind::ServerError},
    {"BadGateway", 502, "", {}, false, ApiAnswerKind::ServerError},
    {"Status560", 560, "", {}, true, ApiAnswerKind::ServerError},
    {"NotFound", 404, "<html></html>", {}, false, ApiAnswerKind::NotFound, "/someone/"},
    {"NotFoundOnAnApiPath",
     404,
     R"({"message":"Page Not Found","status":"fail"})",
     {},
     false,
     ApiAnswerKind::RouteRetired},
    {"OtherClientError",
     400,
     R"({"message":"Invalid request","status":"fail"})",
     {},
     false,
     ApiAnswerKind::ClientError},
};

// The prefix names the suite Answers/AnswerClass. The plain TEST below can therefore use the suite
// name AnswerClass without mixing two fixture classes in one suite, which GoogleTest reports as a
// failure.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerClass, ::testing::ValuesIn(ANSWER_CASES));

// Only a 429 is waited out and only a missing connection ends the listing;
// every other refusal hands it to the next route at once.
TEST(AnswerClass, DecidesTheReadersAction) {
    // ActionOf sees the kind alone, so this is the action before any context. The reader adds its
    // own: it waits out a LoginWall on a route that has already given pages, and it asks once more
    // after a ServerError before moving on. An oversized answer stops the listing like a lost
    // connection does.
    const std::pair<ApiAnswerKind, RouteAction> cases[] = {
        {ApiAnswerKind::Ok, RouteAction::Use},
        {ApiAnswerKind::RateLimited, RouteAction::WaitOut},
        {ApiAnswerKind::PleaseWait, RouteAction::MoveOn},
        {ApiAnswerKind::FeedbackRequired, RouteAction::MoveOn},
        {ApiAnswerKind::QueryFailed, RouteAction::MoveOn},
        {ApiAnswerKind::RequestRejected, RouteAction::MoveOn},
        {ApiAnswerKind::Forbidden, RouteAction::MoveOn},
        {ApiAnswerKind::LoginNeeded, RouteAction::MoveOn},
        {ApiAnswerKind::SessionExpired, RouteAction::MoveOn},
        {ApiAnswerKind::LoginWall, RouteAction::MoveOn},
        {ApiAnswerKind::RedirectedHome, RouteAction::MoveOn},
        {ApiAnswerKind::RouteRetired, RouteAction::MoveOn},
        {ApiAnswerKind::QueryOutdated, RouteAction::MoveOn},
        {ApiAnswerKind::NotFound, RouteAction::MoveOn},
        {ApiAnswerKind::ServerError, RouteAction::MoveOn},
        {ApiAnswerKind::ClientError, RouteAction::MoveOn},
        {ApiAnswerKind::ConnectionRefused, RouteAction::Stop},
        {ApiAnswerKind::TimedOut, RouteAction::Stop},
        {ApiAnswerKind::TooLarge, RouteAction::Stop},
    };
    // The 400 only fills the status argument of Describe for the failure message; the action is
    // looked up without a status.
    for (const auto& [kind, action] : cases)
        EXPECT_EQ(CApiAnswerClass::ActionOf(kind), action)
            << CApiAnswerClass::Describe(kind, 400).toStdString();
}

// Network failures say which: libcurl's result as the engine reports it.
TEST(NetworkFailure, SaysWhichFailureItWas) {
    // The arguments are libcurl's result, a flag and a byte count. The three belong together,
    // because the result code alone does not settle every case below.
    EXPECT_EQ(NetFailureOf(CURLE_COULDNT_CONNECT, false, 0), NetFailure::ConnectionRefused);
    EXPECT_EQ(NetFailureOf(CURLE_COULDNT_RESOLVE_HOST, false, 0), NetFailure::HostUnknown);
    EXPECT_EQ(NetFailureOf(CURLE_OPERATION_TIMEDOUT, false, 0), NetFailure::TimedOut);
    // The flag outranks the result: even CURLE_OK counts as timed out when it is set.
    EXPECT_EQ(NetFailureOf(CURLE_OK, true, 10), NetFailure::TimedOut);
    // libcurl reports a write error when the receiving callback takes less than it was given. With
    // 33 * 1024 * 1024 = 34603008 bytes counted, that is read as an answer over the size limit.
    EXPECT_EQ(NetFailureOf(CURLE_WRITE_ERROR, false, 33 * 1024 * 1024), NetFailure::TooLarge);
    EXPECT_EQ(NetFailureOf(CURLE_SSL_CONNECT_ERROR, false, 0), NetFailure::Other);

    // Nothing listening: the real engine reports a refused connection.
    const ST_APIRESPONSE answer = MakeInstagramApiFetch(nullptr)(
        {QStringLiteral("http://127.0.0.1:1/api/v1/users/web_profile_info/?username=x"), QString(),
         std::nullopt});
    // Port 1 on loopback is expected to have no listener, so the refusal comes from the local
    // system and needs no outside network.
    EXPECT_FALSE(answer.arrived);
    EXPECT_EQ(answer.failure, NetFailure::ConnectionRefused);
    // The asked address is empty and the class still comes out right: when nothing arrived, the
    // kind follows from the failure and no address or status is needed.
    EXPECT_EQ(CApiAnswerClass::Classify(QString(), answer, false),
              ApiAnswerKind::ConnectionRefused);
}

} // namespace
