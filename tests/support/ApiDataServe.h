// Serves a set of the service's answers (tests/data/api) from the loopback
// test server, as the demo server does, e.g.
//   server.SetFallback(testsupport::AnswerSetHandler(testsupport::LoadAnswerSet("late-2026",
//   values)));
#pragma once

#include "ApiAnswerSet.h"
#include "HttpTestServer.h"

#include <QString>

#include <memory>

namespace testsupport {

// The set filled with values; fails the calling test (and gives an empty set)
// when it cannot be read.
std::shared_ptr<const CApiAnswerSet> LoadAnswerSet(const QString& name,
                                                   const CTemplateValues& values);

ST_SERVEDREQUEST AsApiRequest(const HttpRequest& request);
HttpReply AsReply(const ST_SERVEDANSWER& answer);

// Answers each request with the set's answer, 404 when it has none.
HttpHandler AnswerSetHandler(std::shared_ptr<const CApiAnswerSet> set, ApiListFn lists = {},
                             QStringList variants = {});

} // namespace testsupport
