/*
 * Joins a set of prepared answers to the loopback test server. AnswerSetHandler turns each request
 * into the form the set takes, asks the set, and turns the answer back into a reply. For lists the
 * set may be given a function such as the one GeneratedAccountLists builds, which works out posts
 * and pages from their numbers alone. That function keeps no state between calls, so the same
 * cursor gives the same page again.
 */
#include "ApiDataServe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

std::shared_ptr<const CApiAnswerSet> LoadAnswerSet(const QString& name,
                                                   const CTemplateValues& values) {
    QString error;
    std::optional<CApiAnswerSet> set = CApiAnswerSet::Load(name, values, error);
    // ADD_FAILURE marks the test as failed but does not stop it, so the web-api set is loaded in
    // place of the named one and the rest of the test has answers to run against. The result is
    // null when that load fails too.
    if (!set) {
        ADD_FAILURE() << error.toStdString();
        set = CApiAnswerSet::Load(QStringLiteral("web-api"), values, error);
    }
    return set ? std::make_shared<const CApiAnswerSet>(std::move(*set)) : nullptr;
}

HttpRequest GetRequest(const QByteArray& target) {
    HttpRequest request;
    request.method = "GET";
    request.target = target;
    // The split is at the first '?', so a later one stays in the query: "/a?b=1?2" gives path "/a"
    // and query "b=1?2".
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    return request;
}

ST_SERVEDREQUEST AsApiRequest(const HttpRequest& request) {
    // Only the path is decoded ("/a%20b" becomes "/a b"). The query stays as sent, because
    // decoding it before it is split would turn a %26 inside a value into a separator.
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

CTemplateValues AccountValues(const QString& name, const QString& userId) {
    CTemplateValues values;
    values.Set(QStringLiteral("account"), name)
        .Set(QStringLiteral("user_id"), userId)
        .Set(QStringLiteral("full_name"), name)
        .Set(QStringLiteral("profile_pic_url"), QString())
        .Set(QStringLiteral("item_count"), QString())
        .Set(QStringLiteral("csrftoken"), QStringLiteral("loopbackCsrf"))
        .Set(QStringLiteral("lsd"), QStringLiteral("loopbackLsd"))
        .Set(QStringLiteral("fb_dtsg"), QStringLiteral("loopbackDtsg:1"));
    return values;
}

namespace {

void AddPost(CTemplateValues& values, const QString& pictureBase, const QString& userId, int n) {
    const QString number = QString::number(n);
    values.Add(QStringLiteral("items"))
        .Set(QStringLiteral("pk"), number)
        .Set(QStringLiteral("id"), number + QLatin1Char('_') + userId)
        .Set(QStringLiteral("code"), QStringLiteral("c") + number)
        .Set(QStringLiteral("taken_at"), QString::number(1766000000 - n))
        .Set(QStringLiteral("likes"), QStringLiteral("0"))
        .Set(QStringLiteral("full_url"),
             pictureBase + QStringLiteral("/p") + number + QStringLiteral(".jpg"))
        .Set(QStringLiteral("low_url"),
             pictureBase + QStringLiteral("/p") + number + QStringLiteral("_s.jpg"))
        .Set(QStringLiteral("has_caption"), QStringLiteral("1"))
        .Set(QStringLiteral("caption"), QStringLiteral("Post ") + number)
        .Set(QStringLiteral("caption_pk"), number);
}

} // namespace

ApiListFn GeneratedAccountLists(const QString& pictureBase, const QString& userId, int pictures,
                                int pageSize) {
    // Captures copies, since the returned function is called after the referenced arguments may be
    // gone.
    return [=](const QString& kind, const QString& key) -> std::optional<CTemplateValues> {
        CTemplateValues values;
        // Declared before any post is added, so that a page without posts still has its list.
        values.DeclareList(QStringLiteral("items"));
        if (kind == QStringLiteral("post")) {
            // "c7" gives 7. A key without the 'c', or with no number after it, gives 0, which the
            // range check below refuses.
            const int n = key.startsWith(QLatin1Char('c')) ? key.mid(1).toInt() : 0;
            if (n < 1 || n > pictures)
                return std::nullopt;
            AddPost(values, pictureBase, userId, n);
            values.Set(QStringLiteral("more_available"), QStringLiteral("false"));
            return values;
        }
        // Post 1 is the newest; a cursor is the id of the last post of its page.
        const int after = key.isEmpty() ? 0 : key.section(QLatin1Char('_'), 0, 0).toInt();
        // A cursor equal to pictures is accepted and gives an empty page; one beyond it has no
        // answer.
        if (after < 0 || after > pictures)
            return std::nullopt;
        // With 30 pictures and pages of 12, cursor "24_42" gives min(30, 36) = 30: posts 25 to 30,
        // num_results 6 and no further page. An empty cursor gives posts 1 to 12 and next_cursor
        // "12_42".
        const int last = std::min(pictures, after + pageSize);
        for (int n = after + 1; n <= last; ++n)
            AddPost(values, pictureBase, userId, n);
        const bool more = last < pictures;
        values.Set(QStringLiteral("num_results"), QString::number(last - after))
            .Set(QStringLiteral("more_available"),
                 more ? QStringLiteral("true") : QStringLiteral("false"))
            .Set(QStringLiteral("next_cursor"),
                 more ? QString::number(last) + QLatin1Char('_') + userId : QString());
        return values;
    };
}

HttpHandler AnswerSetHandler(std::shared_ptr<const CApiAnswerSet> set, ApiListFn lists,
                             QStringList variants) {
    return [set = std::move(set), lists = std::move(lists),
            variants = std::move(variants)](const HttpRequest& request) {
        // A null set and a request the set has no answer for both end in the 404 below.
        const std::optional<ST_SERVEDANSWER> answer =
            set ? set->Answer(AsApiRequest(request), variants, lists) : std::nullopt;
        return answer ? AsReply(*answer) : HttpReply::Text("<p>Page not found</p>", 404);
    };
}

} // namespace testsupport
