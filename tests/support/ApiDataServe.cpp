#include "ApiDataServe.h"

#include <gtest/gtest.h>

namespace testsupport {

std::shared_ptr<const CApiAnswerSet> LoadAnswerSet(const QString& name,
                                                   const CTemplateValues& values) {
    QString error;
    std::optional<CApiAnswerSet> set = CApiAnswerSet::Load(name, values, error);
    if (!set) {
        ADD_FAILURE() << error.toStdString();
        set = CApiAnswerSet::Load(QStringLiteral("web-api"), values, error);
    }
    return set ? std::make_shared<const CApiAnswerSet>(std::move(*set)) : nullptr;
}

ST_SERVEDREQUEST AsApiRequest(const HttpRequest& request) {
    return {request.method, QByteArray::fromPercentEncoding(request.path), request.query,
            request.headers, request.body};
}

HttpReply AsReply(const ST_SERVEDANSWER& answer) {
    HttpReply reply;
    reply.status = answer.status;
    reply.body = answer.body;
    for (const auto& [name, value] : answer.headers)
        reply.WithHeader(name, value);
    return reply;
}

HttpHandler AnswerSetHandler(std::shared_ptr<const CApiAnswerSet> set, ApiListFn lists,
                             QStringList variants) {
    return [set = std::move(set), lists = std::move(lists),
            variants = std::move(variants)](const HttpRequest& request) {
        const std::optional<ST_SERVEDANSWER> answer =
            set ? set->Answer(AsApiRequest(request), variants, lists) : std::nullopt;
        return answer ? AsReply(*answer) : HttpReply::Text("<p>Page not found</p>", 404);
    };
}

} // namespace testsupport
