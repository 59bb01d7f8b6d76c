// The one step that turns the class of a route's answer into what the
// listing does next. Every walker (the lookup, the feed, the post) and the
// service check ask it, so that "a 404 or a 429 is not remembered" is written
// once. The classes themselves come from CApiAnswerClass.
#pragma once

#include "sources/api/ApiAnswerClass.h"

#include <QString>

enum class ApiVerdictAction {
    Use,            // read the answer
    MoveOnRemember, // the route refuses: the next one is asked at once, and later
                    // albums of the run skip this one
    MoveOn,         // the next route is asked at once; the refusal speaks of this
                    // account or this moment only and is not remembered
    WaitOut,        // a throttle: wait on this route, then ask the same page again
                    // (a walker that does not wait moves on, not remembering it)
    Stop,           // the service cannot be reached: no route will answer
};

struct ST_APIVERDICT {
    ApiAnswerKind kind = ApiAnswerKind::Ok;
    ApiVerdictAction action = ApiVerdictAction::Use;
    QString answer; // the answer's class for the user
    QString tried;  // the entry of the failure's "已尝试：" list
};

class CApiVerdict {
public:
    // route is the table's name of the route asked; status the answer's HTTP status.
    static ST_APIVERDICT Judge(const QString& route, ApiAnswerKind kind, int status);
    // The same for an answer that tells more than its class: a redirect that
    // was refused names where it led, a network failure its own reason (a
    // refused certificate).
    static ST_APIVERDICT Judge(const QString& route, ApiAnswerKind kind,
                               const ST_APIRESPONSE& answer);
    // Whether a refusal of this class is kept for the later albums of the run:
    // a 404 speaks of this account and a throttle of this moment; any other
    // refusal is the route's.
    static bool Remembers(ApiAnswerKind kind);
};
