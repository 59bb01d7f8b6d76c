#include "sources/api/PostListing.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ApiVerdict.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/PostRoutes.h"
#include "sources/api/RouteRows.h"
#include "sources/api/RouteTexts.h"

CPostListing::CPostListing(const CApiRequestSender& sender, ApiListedSink sink)
    : sender_(sender), sink_(std::move(sink)) {}

void CPostListing::ListPost(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const {
    if (MediaIdFromShortCode(album.postCode).isEmpty()) {
        listing.reason = tr("帖子地址无效");
        return;
    }
    CListingRunMemory& memory = sender_.Memory();
    QStringList tried;
    int answered = 0;
    int notFound = 0;
    bool loginAsked = false;
    std::optional<ST_APIMEDIAINFO> info;
    for (const ST_POSTROUTE& route : PostRoutes()) {
        if (!route.applies(album) || sender_.SkipsRefusedThisRun(route.name, tried))
            continue;
        if (route.needsTokens && !sender_.EnsureHomePage(album, false, listing))
            return;
        if (route.needsTokens && !memory.tokens.IsComplete()) {
            tried.append(TriedRouteText(route.name, tr("首页中没有所需的令牌")));
            continue;
        }
        if (route.needsLsd && memory.tokens.lsd.isEmpty() &&
            !sender_.EnsureHomePage(album, false, listing))
            return;
        if (route.needsLsd && memory.tokens.lsd.isEmpty()) {
            tried.append(TriedRouteText(route.name, tr("页面中没有所需的令牌（lsd）")));
            continue;
        }
        std::optional<ST_SENTREQUEST> sent;
        for (;;) {
            if (!route.operation.isEmpty() &&
                CurrentQueryId(memory.queryIds.get(), route.operation).isEmpty())
                break;
            const ST_APIREQUEST request =
                route.request(album, memory.tokens, memory.queryIds.get());
            sent = sender_.Send(request, album.loggedIn, true, listing);
            if (!sent)
                return;
            // A refused id gives way to the next one the run knows.
            if (route.operation.isEmpty() || request.docId.isEmpty() || !memory.queryIds ||
                !CApiAnswerClass::RefusesQueryId(sent->kind))
                break;
            memory.queryIds->Refused(route.operation, request.docId);
            if (CurrentQueryId(memory.queryIds.get(), route.operation).isEmpty())
                break;
        }
        if (!sent) {
            tried.append(TriedRouteText(route.name, tr("没有可用的查询编号")));
            continue;
        }
        const ST_APIVERDICT verdict = CApiVerdict::Judge(route.name, sent->kind, sent->answer);
        if (verdict.action == ApiVerdictAction::Stop) {
            listing.end = ApiListingEnd::Failed;
            listing.endKind = verdict.kind;
            listing.reason = verdict.answer;
            return;
        }
        if (verdict.action == ApiVerdictAction::Use) {
            if ((info = route.read(sent->answer.body, album.videos)))
                break;
            tried.append(TriedRouteText(route.name, tr("帖子的答复格式无法识别")));
            continue;
        }
        // Moves on; a throttle was waited out by the sender already.
        ++answered;
        notFound += sent->kind == ApiAnswerKind::NotFound ? 1 : 0;
        loginAsked = loginAsked || CApiAnswerClass::IsLoginKind(sent->kind);
        tried.append(verdict.tried);
        if (verdict.action == ApiVerdictAction::MoveOnRemember)
            sender_.RememberRefusal(route.name, sent->kind, verdict.answer);
    }
    if (!info) {
        if (answered > 0 && notFound == answered) {
            listing.end = ApiListingEnd::Failed;
            listing.reason = tr("帖子不存在");
        } else if (!album.loggedIn) {
            listing.end = ApiListingEnd::LoginNeeded;
            listing.reason = tr("Instagram 现在只向已登录的用户显示单个帖子，"
                                "请先登录后再下载单个帖子。已尝试：%1")
                                 .arg(TriedRoutesText(tried));
        } else {
            listing.end = loginAsked ? ApiListingEnd::LoginNeeded : ApiListingEnd::Failed;
            listing.reason = tr("无法读取帖子，已尝试：%1").arg(TriedRoutesText(tried));
        }
        return;
    }
    listing.ownerName = info->ownerName;
    listing.coverAddress = info->coverAddress;
    CPostHandOff handOff(sink_, sender_.StopCheck());
    ST_APIFEEDPAGE page;
    page.posts.append(info->post);
    bool anythingNew = false;
    listing.end = handOff.HandOn(page, album.albumName, listing, anythingNew)
                      ? ApiListingEnd::Finished
                      : ApiListingEnd::Stopped;
}
