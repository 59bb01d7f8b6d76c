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
// A GET of target (path and query) as the loopback server hands it on.
HttpRequest GetRequest(const QByteArray& target);
HttpReply AsReply(const ST_SERVEDANSWER& answer);

// The values a set's answers take for an account of that name and id (the
// page tokens included: csrftoken, lsd, fb_dtsg).
CTemplateValues AccountValues(const QString& name, const QString& userId);

// The lists of a generated account of `pictures` posts, newest first: post n
// has pk n, id "<n>_<userId>", code "c<n>", caption "Post <n>" and its picture
// at pictureBase + "/p<n>.jpg". Pages ("feed") follow the id of their last
// post; "post" finds a code.
ApiListFn GeneratedAccountLists(const QString& pictureBase, const QString& userId, int pictures,
                                int pageSize = 12);

// Answers each request with the set's answer, 404 when it has none.
HttpHandler AnswerSetHandler(std::shared_ptr<const CApiAnswerSet> set, ApiListFn lists = {},
                             QStringList variants = {});

} // namespace testsupport
