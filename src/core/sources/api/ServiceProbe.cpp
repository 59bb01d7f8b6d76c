#include "sources/api/ServiceProbe.h"

#include "sources/api/ApiVerdict.h"
#include "sources/api/FeedRoutes.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/LookupRoutes.h"
#include "sources/api/QueryIds.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QUrl>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds kLongestProbePause{1000};

QString WithoutQuery(const QString& address) {
    return QUrl(address).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

} // namespace

CServiceProbe::CServiceProbe(const CApiRequestSender& sender) : sender_(sender) {}

QList<ST_ROUTEPROBE> CServiceProbe::Probe(const ST_INSTAGRAMAPIALBUM& album,
                                          const RowSink& rowDone) const {
    QList<ST_ROUTEPROBE> rows;
    const auto add = [&rows, &rowDone](const ST_ROUTEPROBE& row) {
        rows.append(row);
        if (rowDone)
            rowDone(row);
    };
    ST_APILISTING listing; // counts requests only
    bool asked = false;
    // A route whose request another route already sent (the profile's posts
    // come in the lookup's own answer) reads that answer: the check asks the
    // service every request once.
    QHash<QString, std::pair<ST_APIRESPONSE, qint64>> answers;
    // One request, timed; false when a stop ended the check.
    const auto ask = [&](const QString& route, const ST_APIREQUEST& request, ST_ROUTEPROBE& row,
                         ST_APIRESPONSE& answer) {
        const QString key =
            request.address + u'\n' + QString::fromUtf8(request.form.value_or(QByteArray()));
        row.request = WithoutQuery(request.address);
        // A query names its id and where the id came from.
        if (!request.docId.isEmpty() && sender_.Memory().queryIds)
            row.request += u" doc_id=%1（%2）"_s.arg(
                request.docId,
                QueryIdOriginText(sender_.Memory().queryIds->Current(request.friendlyName)));
        if (const auto seen = answers.constFind(key); seen != answers.cend()) {
            answer = seen->first;
            row.milliseconds = seen->second;
            row.answer =
                CApiVerdict::Judge(
                    route, CApiAnswerClass::Classify(request.address, answer, album.loggedIn),
                    answer.status)
                    .answer;
            return true;
        }
        if (asked && !sender_.Sleep(std::min(sender_.Pacing().pageIntervalMin, kLongestProbePause)))
            return false;
        if (sender_.Stopped())
            return false;
        asked = true;
        QElapsedTimer timer;
        timer.start();
        answer = sender_.FetchOnce(request);
        row.milliseconds = timer.elapsed();
        answers.insert(key, {answer, row.milliseconds});
        const ApiAnswerKind kind =
            CApiAnswerClass::Classify(request.address, answer, album.loggedIn);
        if (request.navigation && kind == ApiAnswerKind::Ok)
            sender_.LearnFromPage(request, answer.body);
        row.answer = CApiVerdict::Judge(route, kind, answer.status).answer;
        return !(answer.arrived == false && sender_.Stopped());
    };
    const ST_ROUTEINPUT lookupInput{album, {}, {}, {}, nullptr, nullptr};
    QString userId = IsPlainNumber(album.accountName) ? album.accountName : QString();
    for (const ST_LOOKUPROUTE& route : LookupRoutes()) {
        if (route.known || !route.applies(album))
            continue;
        ST_ROUTEPROBE row{ShownRouteText(route.name), true, {}, {}, -1, false, 0};
        ST_APIRESPONSE answer;
        if (!ask(route.name, route.request(lookupInput), row, answer))
            return rows;
        if (answer.arrived && answer.status >= 200 && answer.status < 300) {
            const std::optional<ST_APIPROFILE> profile = route.read(answer.body, album);
            row.worked = profile.has_value();
            row.answer = row.worked ? tr("成功") : ShownRouteText(route.unread);
            if (profile && userId.isEmpty())
                userId = profile->userId;
        }
        add(row);
    }
    for (const ST_FEEDROUTE& route : FeedRoutes()) {
        if (!route.applies(album))
            continue;
        const bool twice = std::any_of(rows.cbegin(), rows.cend(), [&](const ST_ROUTEPROBE& r) {
            return !r.lookup && r.route == ShownRouteText(route.name);
        });
        if (twice)
            continue;
        ST_ROUTEPROBE row{ShownRouteText(route.name), false, {}, {}, -1, false, 0};
        if (route.needsId && userId.isEmpty()) {
            row.answer = tr("没有账号编号，未询问");
            add(row);
            continue;
        }
        if (route.needsTokens || route.needsLsd) {
            if (!sender_.EnsureHomePage(album, false, listing))
                return rows;
            const ST_PAGETOKENS& tokens = sender_.Memory().tokens;
            if (route.needsTokens ? !tokens.IsComplete() : tokens.lsd.isEmpty()) {
                row.answer = tr("首页中没有所需的令牌，未询问");
                add(row);
                continue;
            }
        }
        ST_APIRESPONSE answer;
        if (!ask(route.name,
                 route.request({album,
                                userId,
                                {},
                                sender_.Memory().tokens,
                                nullptr,
                                sender_.Memory().queryIds.get()}),
                 row, answer))
            return rows;
        if (answer.arrived && answer.status >= 200 && answer.status < 300 &&
            CApiAnswerClass::Classify(row.request, answer, album.loggedIn) == ApiAnswerKind::Ok) {
            if (const std::optional<ST_APIFEEDPAGE> page = route.read(answer.body, album.videos)) {
                row.worked = true;
                row.posts = int(page->posts.size());
                if (userId.isEmpty())
                    userId = page->ownerId;
            } else {
                row.answer = tr("答复的格式无法识别");
            }
        }
        add(row);
    }
    return rows;
}
