#include "sources/api/FeedListing.h"

#include "sources/AccountIdCache.h"
#include "sources/api/ApiVerdict.h"
#include "sources/api/FeedRoutePager.h"
#include "sources/api/FeedRoutes.h"
#include "sources/api/KindRoutes.h"
#include "sources/api/RouteTexts.h"

#include <algorithm>
#include <utility>

CFeedListing::CFeedListing(const CApiRequestSender& sender, CAccountIdCache* cache,
                           ApiListedSink sink)
    : sender_(sender), cache_(cache), sink_(std::move(sink)), lookup_(sender, cache) {}

void CFeedListing::ListAccount(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const {
    ApiAnswerMemo memo;
    std::optional<ST_APIACCOUNT> account = KindNeedsLogin(album.kind)
                                               ? lookup_.FindWithFollowing(album, memo, listing)
                                               : lookup_.Find(album, false, memo, listing);
    if (!account)
        return;
    if (account->isPrivate && !album.loggedIn) {
        listing.end = ApiListingEnd::LoginNeeded;
        listing.reason = tr("这是私密账号，需要登录（并已关注）后才能获取");
        return;
    }
    // The reels tab and the tagged posts of an account closed to this session.
    if (KindNeedsLogin(album.kind) && IsClosedToViewer(*account, album)) {
        listing.end = ApiListingEnd::Failed;
        listing.reason = ClosedAccountText(album.accountName);
        return;
    }
    ReadFeed(album, std::move(*account), memo, listing);
}

void CFeedListing::ReadFeed(const ST_INSTAGRAMAPIALBUM& album, ST_APIACCOUNT account,
                            ApiAnswerMemo& memo, ST_APILISTING& listing) const {
    const CFeedRoutePager pager(sender_, cache_);
    ST_FEEDPAGING paging;
    CPostHandOff handOff(sink_, sender_.StopCheck());
    for (int waited = 0;; ++waited) {
        QStringList tried = account.tried;
        QList<ApiAnswerKind> refusals; // of the routes asked in this round
        QList<std::pair<QString, QString>>
            pleaseWait; // routes that asked to wait, and their answers
        bool anyAsked = false;
        QString handedCursor; // the next route goes on from here
        const QList<ST_FEEDROUTE>& routes = album.kind == AlbumKind::ReelsTab ? ReelsTabRoutes()
                                            : album.kind == AlbumKind::Tagged ? TaggedRoutes()
                                                                              : FeedRoutes();
        for (qsizetype i = 0; i < routes.size(); ++i) {
            const ST_FEEDROUTE& route = routes.at(i);
            // A cursor handed on is for the next row only.
            const QString startCursor = std::exchange(handedCursor, {});
            if (!route.applies(album))
                continue;
            if (route.needsId && account.userId.isEmpty()) {
                tried.append(TriedRouteText(route.name, tr("没有账号编号")));
                continue;
            }
            if (sender_.SkipsRefusedThisRun(route.name, tried))
                continue;
            anyAsked = true;
            const ST_ROUTERESULT result =
                pager.Read(route, album, account, memo, paging, handOff, listing, startCursor);
            switch (result.end) {
            case ST_ROUTERESULT::Finished:
                listing.end = ApiListingEnd::Finished;
                return;
            case ST_ROUTERESULT::CutShort:
                listing.end = ApiListingEnd::CutShort;
                listing.loginWouldHelp = result.kind == ApiAnswerKind::LoginWall;
                listing.reason = result.reason;
                return;
            case ST_ROUTERESULT::Stopped:
                listing.end = ApiListingEnd::Stopped;
                return;
            case ST_ROUTERESULT::Failed:
                listing.end = ApiListingEnd::Failed;
                listing.endKind = result.kind;
                listing.reason = result.reason;
                return;
            case ST_ROUTERESULT::HandedOn:
                handedCursor = result.nextCursor;
                break;
            case ST_ROUTERESULT::Unavailable:
                tried.append(TriedRouteText(route.name, result.reason));
                break;
            case ST_ROUTERESULT::StaleId: {
                // The cached id is no longer this account's: look it up once more.
                cache_->Forget(album.accountName);
                std::optional<ST_APIACCOUNT> found = lookup_.Find(album, true, memo, listing);
                if (!found)
                    return;
                account = std::move(*found);
                tried = account.tried;
                --i; // the same route, with the id found now
                break;
            }
            case ST_ROUTERESULT::RouteRefused:
                refusals.append(result.kind);
                tried.append(TriedRouteText(route.name, result.reason));
                if (result.kind == ApiAnswerKind::PleaseWait)
                    pleaseWait.append({route.name, result.reason});
                else if (CApiVerdict::Remembers(result.kind))
                    sender_.RememberRefusal(route.name, result.kind, result.reason);
                break;
            }
        }
        // Every route asked said "please wait": that is the service throttling
        // us, not a retired route, and it is waited out like a 429.
        const bool allSaidWait = !refusals.isEmpty() && pleaseWait.size() == refusals.size();
        if (allSaidWait && waited < sender_.Pacing().rateLimitWaits) {
            const std::chrono::milliseconds wait =
                GrowingWait(sender_.Pacing().rateLimitFirstWait, waited);
            sender_.ShowRateLimitWait(wait);
            if (!sender_.Sleep(wait)) {
                listing.end = ApiListingEnd::Stopped;
                return;
            }
            continue;
        }
        // Said by some routes only: those are retired, not throttled.
        if (!allSaidWait) {
            for (const auto& [route, answer] : pleaseWait)
                sender_.RememberRefusal(route, ApiAnswerKind::PleaseWait, answer);
        }
        const bool loginAsked =
            account.loginAsked ||
            std::any_of(refusals.cbegin(), refusals.cend(),
                        [](ApiAnswerKind k) { return CApiAnswerClass::IsLoginKind(k); });
        const bool allFeedback =
            !refusals.isEmpty() &&
            std::all_of(refusals.cbegin(), refusals.cend(),
                        [](ApiAnswerKind k) { return k == ApiAnswerKind::FeedbackRequired; });
        const bool allNotFound =
            account.userId.isEmpty() && account.allNotFound &&
            std::all_of(refusals.cbegin(), refusals.cend(),
                        [](ApiAnswerKind k) { return k == ApiAnswerKind::NotFound; });
        listing.end = loginAsked ? ApiListingEnd::LoginNeeded : ApiListingEnd::Failed;
        if (allNotFound) {
            listing.reason = CApiAnswerClass::Describe(ApiAnswerKind::NotFound);
            return;
        }
        const QString unread =
            account.userId.isEmpty() && !anyAsked
                ? tr("找不到账号“%1”，已尝试：%2").arg(album.accountName, TriedRoutesText(tried))
                : tr("无法读取账号的帖子，已尝试：%1").arg(TriedRoutesText(tried));
        listing.reason =
            allFeedback ? tr("%1。%2").arg(
                              CApiAnswerClass::Describe(ApiAnswerKind::FeedbackRequired), unread)
                        : unread;
        return;
    }
}
