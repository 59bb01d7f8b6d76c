#include "sources/api/FeedRoutePager.h"

#include "sources/AccountIdCache.h"
#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiVerdict.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/PagingKey.h"
#include "sources/api/QueryIds.h"

using namespace Qt::StringLiterals;

CFeedRoutePager::CFeedRoutePager(const CApiRequestSender& sender, CAccountIdCache* cache)
    : sender_(sender), cache_(cache) {}

bool CFeedRoutePager::FillLacking(const ST_INSTAGRAMAPIALBUM& album, ST_APIFEEDPAGE& page,
                                  ST_APILISTING& listing) const {
    for (const ST_LACKINGPOST& lacking : page.lacking) {
        // The post as it is stays when its own answer fails: its pictures are
        // then what the page gave.
        const std::optional<ST_SENTREQUEST> sent = sender_.Send(
            AccountGet(album, CApiAddresses::MediaInfoAddress(album.apiBase, lacking.mediaId)),
            album.loggedIn, false, listing);
        if (!sent)
            return false;
        if (CApiVerdict::Judge({}, sent->kind, sent->answer).action != ApiVerdictAction::Use)
            continue;
        if (const std::optional<ST_APIMEDIAINFO> info =
                ParseMediaInfo(sent->answer.body, album.videos);
            info && lacking.index < page.posts.size()) {
            const QString key = page.posts.at(lacking.index).key;
            page.posts[lacking.index] = info->post;
            if (!key.isEmpty())
                page.posts[lacking.index].key = key;
        }
    }
    return true;
}

ST_ROUTERESULT CFeedRoutePager::Read(const ST_FEEDROUTE& route, const ST_INSTAGRAMAPIALBUM& album,
                                     ST_APIACCOUNT& account, ApiAnswerMemo& memo,
                                     ST_FEEDPAGING& paging, CPostHandOff& handOff,
                                     ST_APILISTING& listing, const QString& startCursor) const {
    const auto cut = [](const QString& reason) {
        return ST_ROUTERESULT{ST_ROUTERESULT::CutShort, ApiAnswerKind::Ok, reason};
    };
    const auto refused = [](ApiAnswerKind kind, const QString& reason) {
        return ST_ROUTERESULT{ST_ROUTERESULT::RouteRefused, kind, reason};
    };
    const ST_ROUTERESULT stopped{ST_ROUTERESULT::Stopped, ApiAnswerKind::Ok, {}};
    CListingRunMemory& memory = sender_.Memory();
    QString cursor = startCursor;
    bool tokensRenewed = false;
    // A route that takes over re-reads what an earlier one listed: only its
    // own new posts show whether its paging moves.
    const qsizetype keysBefore = handOff.Listed();
    bool routeGaveNew = false;
    int throttleWaits = 0;
    bool gavePages = memory.GavePages(route.name);
    for (bool firstPage = startCursor.isEmpty();;) {
        if (paging.pages >= album.maxPages)
            return cut(tr("已达到最大页数（%1页），列表不完整").arg(album.maxPages));
        if (route.needsTokens) {
            if (!sender_.EnsureHomePage(album, false, listing))
                return stopped;
            if (!memory.tokens.IsComplete())
                return {ST_ROUTERESULT::Unavailable, ApiAnswerKind::Ok, tr("首页中没有所需的令牌")};
        }
        if (route.needsLsd) {
            if (!sender_.EnsureHomePage(album, false, listing))
                return stopped;
            if (memory.tokens.lsd.isEmpty())
                return {ST_ROUTERESULT::Unavailable, ApiAnswerKind::Ok,
                        tr("页面中没有所需的令牌（lsd）")};
        }
        if (!route.operation.isEmpty() &&
            CurrentQueryId(memory.queryIds.get(), route.operation).isEmpty())
            return {ST_ROUTERESULT::Unavailable, ApiAnswerKind::Ok, tr("没有可用的查询编号")};
        const ST_APIREQUEST request = route.request(
            {album, account.userId, cursor, memory.tokens, nullptr, memory.queryIds.get()});
        const QByteArray requestHash = PagingKey(QString(
            request.address + u'\n' + QString::fromUtf8(request.form.value_or(QByteArray()))));
        if (paging.requests.contains(requestHash))
            return cut(tr("同一页被再次请求，列表不完整"));

        ST_SENTREQUEST sent;
        if (firstPage && !request.form && memo.contains(request.address)) {
            // The lookup already asked this, and the answer stands.
            sent = memo.value(request.address);
        } else {
            if (paging.pages > 0 && !sender_.PauseBetweenPages())
                return stopped;
            // A route that gives a first page only is a shortcut, not worth a wait.
            std::optional<ST_SENTREQUEST> answer =
                sender_.Send(request, album.loggedIn, !route.firstPageOnly, listing);
            if (!answer)
                return stopped;
            // Stale page tokens: the home page is asked once more, then the same page.
            if (route.needsTokens && !tokensRenewed && answer->answer.status == 403) {
                tokensRenewed = true;
                if (!sender_.EnsureHomePage(album, true, listing))
                    return stopped;
                continue;
            }
            sent = std::move(*answer);
        }
        // An id the service refuses gives way to the next one the run knows,
        // for the same page.
        if (!request.docId.isEmpty() && memory.queryIds &&
            CApiAnswerClass::RefusesQueryId(sent.kind)) {
            memory.queryIds->Refused(route.operation, request.docId);
            if (!CurrentQueryId(memory.queryIds.get(), route.operation).isEmpty())
                continue;
        }
        // The login wall of a route that already gave pages is a throttle:
        // waited out as a 429, and the same page asked again.
        if (sent.kind == ApiAnswerKind::LoginWall && gavePages) {
            if (throttleWaits >= sender_.Pacing().rateLimitWaits)
                return {ST_ROUTERESULT::Failed, ApiAnswerKind::RateLimited,
                        CApiAnswerClass::Describe(ApiAnswerKind::RateLimited)};
            const std::chrono::milliseconds wait =
                GrowingWait(sender_.Pacing().rateLimitFirstWait, throttleWaits++);
            sender_.ShowRateLimitWait(wait);
            if (!sender_.Sleep(wait))
                return stopped;
            continue;
        }
        // Sent home: the route is closed, unless the home page itself is
        // sent away too; then no route will answer.
        if (sent.kind == ApiAnswerKind::RedirectedHome && sender_.HomeRedirects(album, listing))
            return {ST_ROUTERESULT::Failed, ApiAnswerKind::SessionExpired,
                    CApiAnswerClass::Describe(ApiAnswerKind::SessionExpired)};
        const ST_APIVERDICT verdict = CApiVerdict::Judge(route.name, sent.kind, sent.answer);
        switch (verdict.action) {
        case ApiVerdictAction::Use:
            break;
        case ApiVerdictAction::Stop:
            return {ST_ROUTERESULT::Failed, sent.kind, verdict.answer};
        case ApiVerdictAction::WaitOut:
            if (route.firstPageOnly)
                return refused(sent.kind, verdict.answer);
            // Waited out as long as the pacing allows: the service throttles
            // us as a whole, and another route would only be throttled too.
            return {ST_ROUTERESULT::Failed, sent.kind, verdict.answer};
        case ApiVerdictAction::MoveOn:
        case ApiVerdictAction::MoveOnRemember:
            // A feed by a cached id that is gone: the id may be stale.
            if ((sent.kind == ApiAnswerKind::NotFound ||
                 sent.kind == ApiAnswerKind::RouteRetired) &&
                route.needsId && account.fromCache && cache_)
                return {ST_ROUTERESULT::StaleId, sent.kind, verdict.answer};
            return refused(sent.kind, verdict.answer);
        }
        // Only a page that was read counts as asked: a refused one may be asked
        // again after a wait.
        paging.requests.insert(requestHash);
        std::optional<ST_APIFEEDPAGE> page = route.read(sent.answer.body, album.videos);
        // A shortcut whose answer carries no posts is no refusal: the next row goes on.
        if (!page && route.firstPageOnly)
            return {ST_ROUTERESULT::Unavailable, ApiAnswerKind::Ok, tr("答复中没有帖子")};
        if (!page)
            return refused(ApiAnswerKind::QueryFailed, tr("答复的格式无法识别"));
        // Visitors are shown so many posts and no more.
        if (page->anonymousLimit)
            return {ST_ROUTERESULT::CutShort, ApiAnswerKind::LoginWall,
                    tr("未登录时 Instagram 只显示一部分帖子，登录后可获取更多")};
        memory.RememberPages(route.name);
        gavePages = true;
        if (!page->ownerName.isEmpty() &&
            page->ownerName.compare(album.accountName, Qt::CaseInsensitive) != 0 &&
            !IsAccountId(album.accountName)) {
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
        if (!FillLacking(album, *page, listing))
            return stopped;
        ++paging.pages;
        if (page->posts.isEmpty() && page->moreAvailable && !route.firstPageOnly)
            return cut(tr("一页没有帖子却说还有下一页，列表不完整"));
        bool anythingNew = false;
        if (!handOff.HandOn(*page, album.albumName, listing, anythingNew))
            return stopped;
        if (!firstPage && !page->posts.isEmpty() && !anythingNew &&
            (keysBefore == 0 || routeGaveNew))
            return cut(tr("翻页后没有新的帖子，列表不完整"));
        routeGaveNew = routeGaveNew || anythingNew;
        // A feed that says more without a cursor has nothing further to give.
        if (!page->moreAvailable || page->nextCursor.isEmpty())
            return {ST_ROUTERESULT::Finished, ApiAnswerKind::Ok, {}};
        if (route.firstPageOnly)
            return {ST_ROUTERESULT::HandedOn,
                    ApiAnswerKind::Ok,
                    {},
                    route.handsCursorOn ? page->nextCursor : QString()};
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
