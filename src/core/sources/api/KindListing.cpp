/*
 * Lists kinds whose content comes in single answers. Each listing finds the account id where it
 * needs one, has one shared routine try a table of routes until an answer can be read, and passes
 * the pictures to the sink. The listing record carries the end state and the reason. Callers
 * therefore check first whether asking was ended, when the record must be left as it is, and only
 * then whether an answer is missing, which they report as a failure with the routes tried.
 */
#include "sources/api/KindListing.h"

#include "sources/api/ApiVerdict.h"
#include "sources/api/FeedListing.h"
#include "sources/api/FeedRoutePager.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/QueryIds.h"
#include "sources/api/RouteTexts.h"

#include <QDateTime>
#include <QTimeZone>

using namespace Qt::StringLiterals;

// The sender is kept by reference, so it must outlive this object.
CKindListing::CKindListing(const CApiRequestSender& sender, CAccountIdCache* cache,
                           ApiListedSink sink)
    : sender_(sender), sink_(std::move(sink)), lookup_(sender, cache) {}

// Tries the routes in table order and returns at the first readable answer. If none gives one, the
// result has neither an answer nor the ended mark, and the caller turns the notes in tried into
// the failure text. Routes that do not apply to the album leave no note.
template <typename Answer>
CKindListing::ST_ASKED<Answer> CKindListing::Ask(const QList<ST_KINDROUTE<Answer>>& routes,
                                                 const ST_KINDINPUT& input,
                                                 ST_APILISTING& listing) const {
    ST_ASKED<Answer> asked;
    for (const ST_KINDROUTE<Answer>& route : routes) {
        if (!route.applies(input.album))
            continue;
        if (route.needsId && input.userId.isEmpty()) {
            asked.tried.append(TriedRouteText(route.name, CFeedListing::tr("没有账号编号")));
            continue;
        }
        if (sender_.SkipsRefusedThisRun(route.name, asked.tried))
            continue;
        // A copy for each route, so tokens filled in for one route do not reach the next.
        ST_KINDINPUT routeInput = input;
        if (route.needsTokens) {
            if (!sender_.EnsureHomePage(input.album, false, listing)) {
                asked.ended = true;
                return asked;
            }
            routeInput.tokens = sender_.Memory().tokens;
            if (!routeInput.tokens.IsComplete()) {
                asked.tried.append(
                    TriedRouteText(route.name, CFeedRoutePager::tr("首页中没有所需的令牌")));
                continue;
            }
        }
        const std::shared_ptr<CQueryIds> queryIds = sender_.Memory().queryIds;
        routeInput.queryIds = queryIds.get();
        std::optional<ST_SENTREQUEST> sent;
        // Asks again while the answer refuses the query id and another id is left. With ids A and
        // B, a refusal of A leads to a request with B; if B is refused too, the loop ends and B's
        // answer is judged below. A route without an operation is asked once.
        for (;;) {
            if (!route.operation.isEmpty() &&
                CurrentQueryId(queryIds.get(), route.operation).isEmpty())
                break;
            // Built anew on every pass, so that it picks up the id that is current after a
            // refusal.
            const ST_APIREQUEST request = route.request(routeInput);
            sent = sender_.Send(request, input.album.loggedIn, false, listing);
            if (!sent) {
                asked.ended = true;
                return asked;
            }
            // A refused id gives way to the next one the run knows.
            if (route.operation.isEmpty() || request.docId.isEmpty() || !queryIds ||
                !CApiAnswerClass::RefusesQueryId(sent->kind))
                break;
            queryIds->Refused(route.operation, request.docId);
            if (CurrentQueryId(queryIds.get(), route.operation).isEmpty())
                break;
        }
        // Reached only when no id was available at the start, so no request went out. After a
        // refusal the last answer is still held and goes on to the verdict.
        if (!sent) {
            asked.tried.append(
                TriedRouteText(route.name, CFeedRoutePager::tr("没有可用的查询编号")));
            continue;
        }
        const ST_APIVERDICT verdict = CApiVerdict::Judge(route.name, sent->kind, sent->answer);
        switch (verdict.action) {
        case ApiVerdictAction::Use:
            // The assignment is the test: an answer that cannot be read leaves asked.answer empty,
            // and the next route gets its turn.
            if ((asked.answer = route.read(sent->answer.body, input.album)))
                return asked;
            asked.tried.append(
                TriedRouteText(route.name, CFeedRoutePager::tr("答复的格式无法识别")));
            break;
        // Ends the whole listing, not just this route; the ended mark keeps the caller from
        // replacing this reason with the general failure text.
        case ApiVerdictAction::Stop:
            listing.end = ApiListingEnd::Failed;
            listing.reason = verdict.answer;
            asked.ended = true;
            return asked;
        case ApiVerdictAction::MoveOnRemember:
            sender_.RememberRefusal(route.name, sent->kind, verdict.answer);
            [[fallthrough]];
        case ApiVerdictAction::MoveOn:
        case ApiVerdictAction::WaitOut: // one answer is asked for: the next route, not a wait
            asked.tried.append(verdict.tried);
            // Once set it stays set, so a later route failing for another reason does not hide
            // that a login was asked for.
            asked.loginAsked = asked.loginAsked || CApiAnswerClass::IsLoginKind(sent->kind);
            break;
        }
    }
    return asked;
}

template <typename Answer>
void CKindListing::Fail(const ST_ASKED<Answer>& asked, ST_APILISTING& listing) const {
    // One login answer among the tried routes is enough to report that a login is needed.
    listing.end = asked.loginAsked ? ApiListingEnd::LoginNeeded : ApiListingEnd::Failed;
    listing.reason = tr("无法读取，已尝试：%1").arg(TriedRoutesText(asked.tried));
}

// An empty result means the caller must return at once: the end and reason already in the listing
// are the ones to show.
std::optional<QString> CKindListing::UserId(const ST_INSTAGRAMAPIALBUM& album,
                                            ST_APILISTING& listing) const {
    ApiAnswerMemo memo;
    const std::optional<ST_APIACCOUNT> account =
        KindNeedsLogin(album.kind) ? lookup_.FindWithFollowing(album, memo, listing)
                                   : lookup_.Find(album, false, memo, listing);
    if (!account)
        return std::nullopt;
    // The lookup ran to its end without an id. If every route said not found, the plain message is
    // used; otherwise the reason names the routes tried.
    if (account->userId.isEmpty()) {
        listing.end = account->loginAsked ? ApiListingEnd::LoginNeeded : ApiListingEnd::Failed;
        listing.reason = account->allNotFound
                             ? CApiAnswerClass::Describe(ApiAnswerKind::NotFound)
                             : CFeedListing::tr("找不到账号“%1”，已尝试：%2")
                                   .arg(album.accountName, TriedRoutesText(account->tried));
        return std::nullopt;
    }
    // A private account's profile picture is open to everyone; the rest is not.
    if (KindNeedsLogin(album.kind) && IsClosedToViewer(*account, album)) {
        listing.end = ApiListingEnd::Failed;
        listing.reason = ClosedAccountText(album.accountName);
        return std::nullopt;
    }
    return account->userId;
}

namespace {

// A story has no caption: a name by caption takes its time (UTC), which
// tells a day's stories apart, instead of the row's name.
QList<ST_APIPOST> NamedByTime(QList<ST_APIPOST> posts) {
    for (ST_APIPOST& post : posts) {
        // Zero means the time is unknown; such a post keeps its empty caption rather than being
        // dated 1970.
        if (post.takenAt <= 0)
            continue;
        // For example, 86400 becomes "1970-01-02 00-00-00". Dashes stand where a time usually has
        // colons, which Windows does not allow in file names.
        const QString time = QDateTime::fromSecsSinceEpoch(post.takenAt, QTimeZone::utc())
                                 .toString(u"yyyy-MM-dd HH-mm-ss"_s);
        for (ST_APIPICTURE& picture : post.pictures) {
            if (picture.caption.trimmed().isEmpty())
                picture.caption = time;
        }
    }
    return posts;
}

} // namespace

// Hands on each reel as a page of its own. No reels count as success, so the caller then finishes
// with no pictures.
bool CKindListing::HandOn(const QList<ST_STORYREEL>& reels, const ST_INSTAGRAMAPIALBUM& album,
                          CPostHandOff& handOff, ST_APILISTING& listing) const {
    for (const ST_STORYREEL& reel : reels) {
        ST_APIFEEDPAGE page;
        page.posts = NamedByTime(reel.posts);
        // The hand-off requires this output, but nothing here depends on it: there is no next page
        // to decide on.
        bool anythingNew = false;
        if (!handOff.HandOn(page, album.albumName, listing, anythingNew))
            return false;
    }
    return true;
}

void CKindListing::ListStories(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const {
    const std::optional<QString> userId = UserId(album, listing);
    if (!userId)
        return;
    // The account's id serves twice, as the user and as the one reel to ask for.
    const auto asked = Ask(StoryRoutes(), {album, *userId, {*userId}, {}}, listing);
    if (asked.ended)
        return;
    if (!asked.answer)
        return Fail(asked, listing);
    // The account's own reel only: an answer may carry others beside it.
    QList<ST_STORYREEL> own;
    for (const ST_STORYREEL& reel : *asked.answer) {
        // A lone reel is taken even if its id differs from the account's. Among several, only a
        // matching id counts, and if none matches the listing finishes empty.
        if (reel.id == *userId || asked.answer->size() == 1)
            own.append(reel);
    }
    CPostHandOff handOff(sink_, sender_.StopCheck());
    listing.end =
        HandOn(own, album, handOff, listing) ? ApiListingEnd::Finished : ApiListingEnd::Stopped;
}

// Collects the reel ids first, then asks for them in batches and hands the reels on one by one. A
// failure in a later batch ends the listing as failed, though pictures of earlier batches have
// already reached the sink.
void CKindListing::ListHighlights(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const {
    QStringList reelIds;
    QString userId;
    // Every highlight of the account: each in a folder named by its title
    // (the reel's, else the tray's, else its number). One highlight is its
    // own row, already named by its title.
    QHash<QString, QString> trayTitles;
    // A single highlight needs no account lookup. The user id stays empty, so Ask passes over
    // routes that need one.
    if (!album.highlightId.isEmpty()) {
        reelIds.append(u"highlight:"_s + album.highlightId);
    } else {
        const std::optional<QString> found = UserId(album, listing);
        if (!found)
            return;
        userId = *found;
        const auto tray = Ask(HighlightTrayRoutes(), {album, userId, {}, {}}, listing);
        if (tray.ended)
            return;
        if (!tray.answer)
            return Fail(tray, listing);
        for (const ST_HIGHLIGHTENTRY& entry : *tray.answer) {
            reelIds.append(u"highlight:"_s + entry.id);
            // Keyed by the prefixed id, the form in which the reels' ids are compared and looked
            // up below.
            trayTitles.insert(reelIds.last(), entry.title);
        }
    }
    const bool everyHighlight = album.highlightId.isEmpty();
    QString reelFolder; // of the reel being handed on
    // The lambda reads reelFolder by reference at the moment a picture is passed on, so the folder
    // must be set before each HandOn. For a single highlight it stays empty. One hand-off serves
    // all batches.
    CPostHandOff handOff(
        [this, &reelFolder](const QString& address, const QString& caption,
                            const ST_PICTUREFACTS& facts) {
            ST_PICTUREFACTS placed = facts;
            placed.subfolder = reelFolder;
            sink_(address, caption, placed);
        },
        sender_.StopCheck());
    // The last batch may be shorter: at five per request, 12 reels go out as 5, 5 and 2. An empty
    // tray skips the loop and finishes normally.
    for (qsizetype at = 0; at < reelIds.size(); at += kReelsPerRequest) {
        const QStringList batch = reelIds.mid(at, kReelsPerRequest);
        const auto asked = Ask(HighlightReelRoutes(), {album, userId, batch, {}}, listing);
        if (asked.ended)
            return;
        if (!asked.answer)
            return Fail(asked, listing);
        // In the tray's order, each reel asked for once.
        QList<ST_STORYREEL> ordered;
        // Reels that were not asked for are dropped, and an id with no reel in the answer is
        // passed over without an error.
        for (const QString& id : batch) {
            for (const ST_STORYREEL& reel : *asked.answer) {
                if (reel.id == id)
                    ordered.append(reel);
            }
        }
        for (const ST_STORYREEL& reel : ordered) {
            if (everyHighlight) {
                reelFolder = reel.title.trimmed();
                if (reelFolder.isEmpty())
                    reelFolder = trayTitles.value(reel.id).trimmed();
                // The last resort is the part after the colon: "highlight:123" gives the folder
                // "123".
                if (reelFolder.isEmpty())
                    reelFolder = reel.id.section(u':', 1);
            }
            // One reel per call, because reelFolder holds the folder of just one reel at a time.
            if (!HandOn({reel}, album, handOff, listing)) {
                listing.end = ApiListingEnd::Stopped;
                return;
            }
        }
    }
    listing.end = ApiListingEnd::Finished;
}

void CKindListing::ListAvatar(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const {
    QString userId;
    // Signed out, the id is not looked up, and routes that need one are noted as tried without
    // being asked.
    if (album.loggedIn) {
        const std::optional<QString> found = UserId(album, listing);
        if (!found)
            return;
        userId = *found;
    }
    const auto asked = Ask(AvatarRoutes(), {album, userId, {}, {}}, listing);
    if (asked.ended)
        return;
    if (!asked.answer)
        return Fail(asked, listing);
    // This picture goes straight to the sink without CPostHandOff, so the stop check and the
    // picture count have to be done here.
    if (sender_.Stopped()) {
        listing.end = ApiListingEnd::Stopped;
        return;
    }
    sink_(*asked.answer, album.albumName, ST_PICTUREFACTS{});
    ++listing.pictures;
    listing.coverAddress = *asked.answer;
    listing.end = ApiListingEnd::Finished;
}
