/*
 * Asks the lookup routes first, then the feeds, then the account's other kinds, and turns each
 * outcome into an ST_ROUTEPROBE row. The order matters: a lookup or feed can supply the user id
 * that later rows need, and the highlights tray supplies the id for the highlights' reels. The ask
 * lambda sends, times and judges requests, and remembers answers so that routes with the same
 * request share one. Helpers return false only when a stop ended the check, and Probe then returns
 * the rows finished so far; a row that merely cannot be asked records the reason and the check
 * goes on.
 */
#include "sources/api/ServiceProbe.h"

#include "sources/api/ApiVerdict.h"
#include "sources/api/FeedRoutes.h"
#include "sources/api/KindRoutes.h"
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
    // The list and the sink get the same finished row, so after a stop the caller has already seen
    // what the returned list holds.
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
        // The form belongs to the key because different queries can be posted to one address; a
        // GET has an empty form. The key keeps the full address, while the row shows it without
        // its query.
        const QString key =
            request.address + u'\n' + QString::fromUtf8(request.form.value_or(QByteArray()));
        row.request = WithoutQuery(request.address);
        // A query names its id and where the id came from.
        if (!request.docId.isEmpty() && sender_.Memory().queryIds)
            row.request += u" doc_id=%1（%2）"_s.arg(
                request.docId,
                QueryIdOriginText(sender_.Memory().queryIds->Current(request.friendlyName)));
        // A repeated request costs no pause and shows the time of the first one. The verdict is
        // worked out again because it takes the name of the route being probed.
        if (const auto seen = answers.constFind(key); seen != answers.cend()) {
            answer = seen->first;
            row.milliseconds = seen->second;
            row.answer =
                CApiVerdict::Judge(
                    route, CApiAnswerClass::Classify(request.address, answer, album.loggedIn),
                    answer)
                    .answer;
            return true;
        }
        // The first request goes out at once, later ones after a pause of at most a second: an
        // interval of 3000 ms becomes 1000, one of 400 stays 400. A false from Sleep ends the
        // check.
        if (asked && !sender_.Sleep(std::min(sender_.Pacing().pageIntervalMin, kLongestProbePause)))
            return false;
        // Catches a stop before the first request, where no Sleep ran to notice it.
        if (sender_.Stopped())
            return false;
        asked = true;
        QElapsedTimer timer;
        timer.start();
        answer = sender_.FetchOnce(request);
        row.milliseconds = timer.elapsed();
        // Failed answers are kept too, so another route with the same request does not ask again.
        answers.insert(key, {answer, row.milliseconds});
        const ApiAnswerKind kind =
            CApiAnswerClass::Classify(request.address, answer, album.loggedIn);
        // Must come before later rows read the sender's memory, since they take their tokens from
        // there. A page that was not judged Ok teaches nothing.
        if (request.navigation && kind == ApiAnswerKind::Ok)
            sender_.LearnFromPage(request, answer.body);
        row.answer = CApiVerdict::Judge(route, kind, answer).answer;
        // A request that failed while a stop was raised was probably cut off, so its row is
        // dropped rather than shown as a failure of the route. An answer that did arrive is kept
        // even then.
        return !(answer.arrived == false && sender_.Stopped());
    };
    const ST_ROUTEINPUT lookupInput{album, {}, {}, {}, nullptr, nullptr};
    // An account given by its number needs no lookup for the later rows; the lookup routes are
    // still asked, since the check is about them.
    QString userId = IsAccountId(album.accountName) ? album.accountName : QString();
    for (const ST_LOOKUPROUTE& route : LookupRoutes()) {
        // Rows with a known function answer without the service, so they would tell nothing about
        // it.
        if (route.known || !route.applies(album))
            continue;
        ST_ROUTEPROBE row{ShownRouteText(route.name), true, {}, {}, -1, false, 0};
        ST_APIRESPONSE answer;
        if (!ask(route.name, route.request(lookupInput), row, answer))
            return rows;
        // For other statuses the text that ask took from the verdict stays in the row.
        if (answer.arrived && answer.status >= 200 && answer.status < 300) {
            const std::optional<ST_APIPROFILE> profile = route.read(answer.body, album);
            row.worked = profile && !profile->userId.isEmpty();
            // Three outcomes: an id was read; a profile was read but its id is empty, which shows
            // the refused id; or nothing could be read, which shows the route's own unread text.
            row.answer = row.worked ? tr("成功")
                         : profile  ? RefusedAccountIdText(profile->refusedId)
                                    : ShownRouteText(route.unread);
            // The first id found stays; later lookups do not replace it.
            if (profile && userId.isEmpty())
                userId = profile->userId;
        }
        add(row);
    }
    // The page tokens a row asks with; false when a stop ended the check.
    const auto tokensFor = [&](bool needsTokens, bool needsLsd, ST_ROUTEPROBE& row, bool& usable) {
        // Two separate results: the return value is false only for a stop, while usable is false
        // when the home page lacks the tokens and the row should be listed as not asked.
        usable = true;
        if (!needsTokens && !needsLsd)
            return true;
        if (!sender_.EnsureHomePage(album, false, listing))
            return false;
        const ST_PAGETOKENS& tokens = sender_.Memory().tokens;
        // needsTokens is the stronger demand and decides alone when both are set; otherwise the
        // lsd token is enough.
        usable = needsTokens ? tokens.IsComplete() : !tokens.lsd.isEmpty();
        if (!usable)
            row.answer = tr("首页中没有所需的令牌，未询问");
        return true;
    };
    // Keeps a route that appears in more than one table from being listed twice. Lookup rows are
    // left out of the comparison, so a feed route that shares a lookup's name is still probed.
    const auto listed = [&rows](const QString& name) {
        return std::any_of(rows.cbegin(), rows.cend(), [&name](const ST_ROUTEPROBE& r) {
            return !r.lookup && r.route == ShownRouteText(name);
        });
    };
    // The posts' feed rows, then the reels tab's and the tagged posts'.
    const auto probeFeed = [&](const ST_FEEDROUTE& route, bool kind) {
        ST_ROUTEPROBE row{ShownRouteText(route.name), false, {}, {}, -1, false, 0, kind};
        // Checked before the tokens, so a row that cannot be asked anyway does not cause the home
        // page to be loaded.
        if (route.needsId && userId.isEmpty()) {
            row.answer = tr("没有账号编号，未询问");
            add(row);
            return true;
        }
        bool usable = true;
        if (!tokensFor(route.needsTokens, route.needsLsd, row, usable))
            return false;
        if (!usable) {
            add(row);
            return true;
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
            return false;
        if (answer.arrived && answer.status >= 200 && answer.status < 300 &&
            CApiAnswerClass::Classify(row.request, answer, album.loggedIn) == ApiAnswerKind::Ok) {
            if (const std::optional<ST_APIFEEDPAGE> page = route.read(answer.body, album.videos)) {
                row.worked = true;
                row.posts = int(page->posts.size());
                // A feed that names its owner can still supply the id when no lookup did, so rows
                // further down that need it can be asked.
                if (userId.isEmpty())
                    userId = page->ownerId;
            } else {
                row.answer = tr("答复的格式无法识别");
            }
        }
        add(row);
        return true;
    };
    for (const QList<ST_FEEDROUTE>* table : {&FeedRoutes(), &ReelsTabRoutes(), &TaggedRoutes()}) {
        for (const ST_FEEDROUTE& route : *table) {
            if (!route.applies(album) || listed(route.name))
                continue;
            // The table's address tells the posts' feeds from the other kinds, which relies on
            // FeedRoutes() returning the same list on each call.
            if (!probeFeed(route, table != &FeedRoutes()))
                return rows;
        }
    }
    // The kinds answered at once: the highlights tray, the stories, the
    // highlights' reels (the first of the tray's, when a tray answered) and
    // the profile picture. missing, when set, says why the rows cannot be
    // asked; count tells what an answer holds.
    QString highlightId;
    // Same steps as probeFeed for routes whose answer type varies. The missing text is tested
    // before the tokens, again to avoid a needless home page load.
    const auto probeKinds = [&]<typename Answer>(const QList<ST_KINDROUTE<Answer>>& routes,
                                                 const QStringList& reelIds, const QString& missing,
                                                 const std::function<int(const Answer&)>& count) {
        for (const ST_KINDROUTE<Answer>& route : routes) {
            if (!route.applies(album) || listed(route.name))
                continue;
            ST_ROUTEPROBE row{ShownRouteText(route.name), false, {}, {}, -1, false, 0, true};
            if (route.needsId && userId.isEmpty()) {
                row.answer = tr("没有账号编号，未询问");
                add(row);
                continue;
            }
            if (!missing.isEmpty()) {
                row.answer = missing;
                add(row);
                continue;
            }
            bool usable = true;
            if (!tokensFor(route.needsTokens, false, row, usable))
                return false;
            if (!usable) {
                add(row);
                continue;
            }
            ST_APIRESPONSE answer;
            if (!ask(route.name,
                     route.request({album, userId, reelIds, sender_.Memory().tokens,
                                    sender_.Memory().queryIds.get()}),
                     row, answer))
                return false;
            if (answer.arrived && answer.status >= 200 && answer.status < 300 &&
                CApiAnswerClass::Classify(row.request, answer, album.loggedIn) ==
                    ApiAnswerKind::Ok) {
                if (const std::optional<Answer> read = route.read(answer.body, album)) {
                    row.worked = true;
                    // count may also have a side effect: trayCount stores the highlight id here,
                    // so it has to run for a readable tray.
                    row.posts = count(*read);
                } else {
                    row.answer = tr("答复的格式无法识别");
                }
            }
            add(row);
        }
        return true;
    };
    const auto pictures = [](const QList<ST_STORYREEL>& reels) {
        int found = 0;
        for (const ST_STORYREEL& reel : reels)
            found += int(reel.posts.size());
        return found;
    };
    // The tray's first highlight, for the highlights' rows.
    const std::function<int(const QList<ST_HIGHLIGHTENTRY>&)> trayCount =
        [&highlightId](const QList<ST_HIGHLIGHTENTRY>& tray) {
            // The first tray that is not empty decides; a later tray route does not change the id.
            if (highlightId.isEmpty() && !tray.isEmpty())
                highlightId = tray.first().id;
            return int(tray.size());
        };
    const std::function<int(const QList<ST_STORYREEL>&)> reelPictures = pictures;
    // The tray routes run first and the stories second; a stop in either skips what follows. The
    // story rows use the user id as it stands after the lookups and feeds.
    if (!probeKinds(HighlightTrayRoutes(), {}, {}, trayCount) ||
        !probeKinds(StoryRoutes(), {userId},
                    userId.isEmpty() ? tr("没有账号编号，未询问") : QString(), reelPictures))
        return rows;
    // The tray's answer gave the highlight (or none) only now.
    if (!probeKinds(HighlightReelRoutes(), {u"highlight:"_s + highlightId},
                    highlightId.isEmpty() ? tr("没有精选编号，未询问") : QString(), reelPictures) ||
        !probeKinds(AvatarRoutes(), {}, {},
                    std::function<int(const QString&)>([](const QString&) { return 1; })))
        return rows;
    return rows;
}
