#include "sources/api/ApiVerdict.h"

#include "net/FailureText.h"
#include "sources/api/RouteTexts.h"

bool CApiVerdict::Remembers(ApiAnswerKind kind) {
    return CApiAnswerClass::ActionOf(kind) == RouteAction::MoveOn &&
           kind != ApiAnswerKind::NotFound && kind != ApiAnswerKind::RateLimited;
}

ST_APIVERDICT CApiVerdict::Judge(const QString& route, ApiAnswerKind kind,
                                 const ST_APIRESPONSE& answer) {
    ST_APIVERDICT verdict = Judge(route, kind, answer.status);
    const QString told = !answer.refusedRedirect.isEmpty()
                             ? RefusedRedirectText(answer.refusedRedirect)
                             : CApiAnswerClass::Describe(kind, answer);
    if (told != verdict.answer) {
        verdict.answer = told;
        verdict.tried = TriedRouteText(route, verdict.answer);
    }
    return verdict;
}

ST_APIVERDICT CApiVerdict::Judge(const QString& route, ApiAnswerKind kind, int status) {
    ST_APIVERDICT verdict;
    verdict.kind = kind;
    verdict.answer = CApiAnswerClass::Describe(kind, status);
    verdict.tried = TriedRouteText(route, verdict.answer);
    switch (CApiAnswerClass::ActionOf(kind)) {
    case RouteAction::Use:
        verdict.action = ApiVerdictAction::Use;
        break;
    case RouteAction::WaitOut:
        verdict.action = ApiVerdictAction::WaitOut;
        break;
    case RouteAction::Stop:
        verdict.action = ApiVerdictAction::Stop;
        break;
    case RouteAction::MoveOn:
        verdict.action =
            Remembers(kind) ? ApiVerdictAction::MoveOnRemember : ApiVerdictAction::MoveOn;
        break;
    }
    return verdict;
}
