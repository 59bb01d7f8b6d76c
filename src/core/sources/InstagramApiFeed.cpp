// The feed of the web API reader: the feed routes in the order of their
// table, each paged with the same guards against paging that goes round in
// circles. A route that refuses hands the listing to the next one at once;
// posts already listed are not listed twice.
#include "sources/AccountIdCache.h"
#include "sources/InstagramApiReader.h"
#include "sources/ListingRoutes.h"
#include "sources/ListingRunMemory.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString Unreadable() {
    return CInstagramApiReader::tr("答复的格式无法识别");
}

} // namespace

void CInstagramApiReader::ReadFeed(const ST_INSTAGRAMAPIALBUM& album, ST_ACCOUNT account,
                                   AnswerMemo& memo, ST_APILISTING& listing) const {
    ST_PAGING paging;
    for (int waited = 0;; ++waited) {
        QStringList tried = account.tried;
        QList<ApiAnswerKind> refusals; // of the routes asked in this round
        QList<std::pair<QString, QString>>
            pleaseWait; // routes that asked to wait, and their answers
        bool anyAsked = false;
        const QList<ST_FEEDROUTE>& routes = FeedRoutes();
        for (qsizetype i = 0; i < routes.size(); ++i) {
            const ST_FEEDROUTE& route = routes.at(i);
            if (!route.applies(album))
                continue;
            if (route.needsId && account.userId.isEmpty()) {
                tried.append(TriedRouteText(route.name, tr("没有账号编号")));
                continue;
            }
            if (SkipsRefused(route.name, tried))
                continue;
            anyAsked = true;
            const ST_ROUTERESULT result = ReadRoute(route, album, account, memo, paging, listing);
            switch (result.end) {
            case ST_ROUTERESULT::Finished:
                listing.end = ApiListingEnd::Finished;
                return;
            case ST_ROUTERESULT::CutShort:
                listing.end = ApiListingEnd::CutShort;
                listing.reason = result.reason;
                return;
            case ST_ROUTERESULT::Stopped:
                listing.end = ApiListingEnd::Stopped;
                return;
            case ST_ROUTERESULT::Failed:
                listing.end = ApiListingEnd::Failed;
                listing.reason = result.reason;
                return;
            case ST_ROUTERESULT::HandedOn:
                break;
            case ST_ROUTERESULT::Unavailable:
                tried.append(TriedRouteText(route.name, result.reason));
                break;
            case ST_ROUTERESULT::StaleId: {
                // The cached id is no longer this account's: look it up once more.
                cache_->Forget(album.accountName);
                std::optional<ST_ACCOUNT> found = FindAccount(album, true, memo, listing);
                if (!found)
                    return;
                account = std::move(*found);
                tried = account.tried;
                --i; // the same route, with the id found now
                break;
            }
            case ST_ROUTERESULT::Refused:
                refusals.append(result.kind);
                tried.append(TriedRouteText(route.name, result.reason));
                if (result.kind == ApiAnswerKind::PleaseWait)
                    pleaseWait.append({route.name, result.reason});
                else if (result.kind != ApiAnswerKind::NotFound &&
                         result.kind != ApiAnswerKind::RateLimited)
                    RememberRefusal(route.name, result.kind, result.reason);
                break;
            }
        }
        // Every route asked said "please wait": that is the service throttling
        // us, not a retired route, and it is waited out like a 429.
        const bool allSaidWait = !refusals.isEmpty() && pleaseWait.size() == refusals.size();
        if (allSaidWait && waited < pacing_.rateLimitWaits) {
            const std::chrono::milliseconds wait = GrowingWait(pacing_.rateLimitFirstWait, waited);
            ShowStatus(tr("请求过于频繁，%1秒后重试")
                           .arg(std::chrono::ceil<std::chrono::seconds>(wait).count()));
            if (!Sleep(wait)) {
                listing.end = ApiListingEnd::Stopped;
                return;
            }
            continue;
        }
        // Said by some routes only: those are retired, not throttled.
        if (!allSaidWait) {
            for (const auto& [route, answer] : pleaseWait)
                RememberRefusal(route, ApiAnswerKind::PleaseWait, answer);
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

CInstagramApiReader::ST_ROUTERESULT
CInstagramApiReader::ReadRoute(const ST_FEEDROUTE& route, const ST_INSTAGRAMAPIALBUM& album,
                               ST_ACCOUNT& account, AnswerMemo& memo, ST_PAGING& paging,
                               ST_APILISTING& listing) const {
    const auto cut = [](const QString& reason) {
        return ST_ROUTERESULT{ST_ROUTERESULT::CutShort, ApiAnswerKind::Ok, reason};
    };
    const auto refused = [](ApiAnswerKind kind, const QString& reason) {
        return ST_ROUTERESULT{ST_ROUTERESULT::Refused, kind, reason};
    };
    const ST_ROUTERESULT stopped{ST_ROUTERESULT::Stopped, ApiAnswerKind::Ok, {}};
    QString cursor;
    bool tokensRenewed = false;
    // A route that takes over re-reads what an earlier one listed: only its
    // own new posts show whether its paging moves.
    const qsizetype keysBefore = paging.postKeys.size();
    bool routeGaveNew = false;
    for (bool firstPage = true;;) {
        if (paging.pages >= album.maxPages)
            return cut(tr("已达到最大页数（%1页），列表不完整").arg(album.maxPages));
        if (route.needsTokens) {
            if (!EnsureHomePage(album, false, listing))
                return stopped;
            if (!Memory().tokens.IsComplete())
                return {ST_ROUTERESULT::Unavailable, ApiAnswerKind::Ok, tr("首页中没有所需的令牌")};
        }
        const ST_APIREQUEST request =
            route.request({album, account.userId, cursor, Memory().tokens, nullptr});
        const QByteArray requestHash = PagingKey(QString(
            request.address + u'\n' + QString::fromUtf8(request.form.value_or(QByteArray()))));
        if (paging.requests.contains(requestHash))
            return cut(tr("同一页被再次请求，列表不完整"));

        ST_SENT sent;
        if (firstPage && !request.form && memo.contains(request.address)) {
            // The lookup already asked this, and the answer stands.
            sent = memo.value(request.address);
        } else {
            if (paging.pages > 0 && !PauseBetweenPages())
                return stopped;
            // A route that gives a first page only is a shortcut, not worth a wait.
            std::optional<ST_SENT> answer = Send(request, album.loggedIn, !route.onePage, listing);
            if (!answer)
                return stopped;
            // Stale page tokens: the home page is asked once more, then the same page.
            if (route.needsTokens && !tokensRenewed && answer->answer.status == 403) {
                tokensRenewed = true;
                if (!EnsureHomePage(album, true, listing))
                    return stopped;
                continue;
            }
            sent = std::move(*answer);
        }
        const QString reason = CApiAnswerClass::Describe(sent.kind, sent.answer.status);
        switch (CApiAnswerClass::ActionOf(sent.kind)) {
        case RouteAction::Use:
            break;
        case RouteAction::Stop:
            return {ST_ROUTERESULT::Failed, sent.kind, reason};
        case RouteAction::WaitOut:
            if (route.onePage)
                return refused(sent.kind, reason);
            // Waited out as long as the pacing allows: the service throttles
            // us as a whole, and another route would only be throttled too.
            return {ST_ROUTERESULT::Failed, sent.kind, reason};
        case RouteAction::MoveOn:
            if (sent.kind == ApiAnswerKind::NotFound && route.needsId && account.fromCache &&
                cache_)
                return {ST_ROUTERESULT::StaleId, sent.kind, reason};
            return refused(sent.kind, reason);
        }
        // Only a page that was read counts as asked: a refused one may be asked
        // again after a wait.
        paging.requests.insert(requestHash);
        std::optional<ST_APIFEEDPAGE> page = route.read(sent.answer.body, album.videos);
        if (!page)
            return refused(ApiAnswerKind::QueryFailed, Unreadable());
        if (!page->ownerName.isEmpty() &&
            page->ownerName.compare(album.accountName, Qt::CaseInsensitive) != 0 &&
            !IsPlainNumber(album.accountName)) {
            if (route.needsId && account.fromCache && cache_)
                return {ST_ROUTERESULT::StaleId, ApiAnswerKind::Ok, {}};
            return refused(ApiAnswerKind::ClientError, tr("答复的是另一个账号"));
        }
        if (account.userId.isEmpty() && !page->ownerId.isEmpty()) {
            // Routes by name give the id too: later routes and runs need no lookup.
            account.userId = page->ownerId;
            if (cache_)
                cache_->Remember(album.accountName, account.userId);
        }
        if (page->isPrivate && !album.loggedIn && page->posts.isEmpty())
            return refused(ApiAnswerKind::LoginNeeded,
                           tr("这是私密账号，需要登录（并已关注）后才能获取"));
        ++paging.pages;
        if (page->posts.isEmpty() && page->moreAvailable && !route.onePage)
            return cut(tr("一页没有帖子却说还有下一页，列表不完整"));
        bool anythingNew = false;
        if (!HandOn(*page, album.albumName, paging, listing, anythingNew))
            return stopped;
        if (!firstPage && !page->posts.isEmpty() && !anythingNew &&
            (keysBefore == 0 || routeGaveNew))
            return cut(tr("翻页后没有新的帖子，列表不完整"));
        routeGaveNew = routeGaveNew || anythingNew;
        // A feed that says more without a cursor has nothing further to give.
        if (!page->moreAvailable || page->nextCursor.isEmpty())
            return {ST_ROUTERESULT::Finished, ApiAnswerKind::Ok, {}};
        if (route.onePage)
            return {ST_ROUTERESULT::HandedOn, ApiAnswerKind::Ok, {}};
        if (page->nextCursor.size() > kLongestCursor)
            return cut(tr("翻页标记过长（超过 4 KiB），列表不完整"));
        const QByteArray cursorHash = PagingKey(page->nextCursor);
        if (paging.cursors.contains(cursorHash))
            return cut(tr("翻页标记重复出现，列表不完整"));
        paging.cursors.insert(cursorHash);
        cursor = page->nextCursor;
        firstPage = false;
    }
}

bool CInstagramApiReader::HandOn(const ST_APIFEEDPAGE& page, const QString& albumName,
                                 ST_PAGING& paging, ST_APILISTING& listing,
                                 bool& anythingNew) const {
    for (const ST_APIPOST& post : page.posts) {
        const QString key =
            !post.key.isEmpty()
                ? post.key
                : (post.pictures.isEmpty() ? QString() : post.pictures.first().address);
        if (key.isEmpty() || paging.postKeys.contains(key))
            continue;
        paging.postKeys.insert(key);
        anythingNew = true;
        for (const ST_APIPICTURE& picture : post.pictures) {
            sink_(picture.address, picture.caption.isEmpty() ? albumName : picture.caption);
            ++listing.pictures;
            if (stop_())
                return false;
        }
    }
    return true;
}
