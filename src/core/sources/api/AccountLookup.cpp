/*
 * Finds an account's id by trying the lookup routes in turn: some know it without a request, the
 * others send one and have the answer judged. The first id ends the search, and one read from an
 * answer goes into the cache. Failed routes leave their texts in the account, which comes back
 * without an id when none succeeds, while an empty optional means that the listing itself is over.
 */
#include "sources/api/AccountLookup.h"

#include "sources/AccountIdCache.h"
#include "sources/api/ApiVerdict.h"
#include "sources/api/LookupRoutes.h"
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>

bool IsClosedToViewer(const ST_APIACCOUNT& account, const ST_INSTAGRAMAPIALBUM& album) {
    // An unset viewerFollows does not equal false, so an unknown relation never counts as closed.
    // Without dsUserId the viewer's own account cannot be told apart, and the other conditions
    // decide alone.
    return album.loggedIn && account.isPrivate && account.viewerFollows == false &&
           (album.dsUserId.isEmpty() || account.userId != album.dsUserId);
}

QString ClosedAccountText(const QString& accountName) {
    return QCoreApplication::translate("AccountLookup",
                                       "“%1”是私密账号，登录的账号没有关注它，无法下载它的内容")
        .arg(accountName);
}

CAccountLookup::CAccountLookup(const CApiRequestSender& sender, CAccountIdCache* cache)
    : sender_(sender), cache_(cache) {}

std::optional<ST_APIACCOUNT> CAccountLookup::FindWithFollowing(const ST_INSTAGRAMAPIALBUM& album,
                                                               ApiAnswerMemo& memo,
                                                               ST_APILISTING& listing) const {
    std::optional<ST_APIACCOUNT> account = Find(album, false, memo, listing);
    if (!account || !account->fromCache || !album.loggedIn)
        return account;
    std::optional<ST_APIACCOUNT> fresh = Find(album, true, memo, listing);
    // An empty optional is passed on because the listing has ended; only a completed lookup
    // without an id falls back to the cached account.
    if (!fresh || !fresh->userId.isEmpty())
        return fresh;
    return account;
}

std::optional<ST_APIACCOUNT> CAccountLookup::Find(const ST_INSTAGRAMAPIALBUM& album, bool skipCache,
                                                  ApiAnswerMemo& memo,
                                                  ST_APILISTING& listing) const {
    const QString& name = album.accountName;
    ST_APIACCOUNT account;
    int answered = 0;
    int notFound = 0;
    // Skipping the cache only hides it from the routes; an id found by a request is still
    // remembered below.
    const ST_ROUTEINPUT input{album, {}, {}, {}, skipCache ? nullptr : cache_};
    for (const ST_LOOKUPROUTE& route : LookupRoutes()) {
        if (!route.applies(album))
            continue;
        if (route.known) {
            if (const QString id = route.known(input); !id.isEmpty()) {
                account.userId = id;
                // A row does not say where its id came from, so a match with the cached id marks
                // it as cached.
                account.fromCache = input.cache && id == input.cache->Find(name);
                return account;
            }
            continue;
        }
        if (sender_.SkipsRefusedThisRun(route.name, account.tried))
            continue;
        const ST_APIREQUEST request = route.request(input);
        // A throttled lookup is no reason to wait: the next route may well answer.
        const std::optional<ST_SENTREQUEST> sent =
            sender_.Send(request, album.loggedIn, false, listing);
        if (!sent)
            return std::nullopt;
        const ST_APIVERDICT verdict = CApiVerdict::Judge(route.name, sent->kind, sent->answer);
        if (verdict.action == ApiVerdictAction::Stop) {
            listing.end = ApiListingEnd::Failed;
            listing.endKind = verdict.kind;
            listing.reason = verdict.answer;
            return std::nullopt;
        }
        ++answered;
        // Failed answers are kept too, and a second lookup's answer replaces the first under the
        // same address.
        memo.insert(request.address, *sent);
        if (verdict.action == ApiVerdictAction::Use) {
            const std::optional<ST_APIPROFILE> profile = route.read(sent->answer.body, album);
            // A refused id counts as an answer but not as not found, which keeps allNotFound
            // false.
            if (profile && profile->userId.isEmpty()) {
                // An id that is no whole positive number is never used nor kept.
                account.tried.append(
                    TriedRouteText(route.name, RefusedAccountIdText(profile->refusedId)));
                continue;
            }
            if (profile) {
                if (cache_)
                    cache_->Remember(name, profile->userId);
                if (listing.coverAddress.isEmpty())
                    listing.coverAddress = profile->coverAddress;
                account.userId = profile->userId;
                account.isPrivate = profile->isPrivate;
                account.viewerFollows = profile->viewerFollows;
                return account;
            }
            // It answered and does not know the account.
            ++notFound;
            account.tried.append(TriedRouteText(route.name, ShownRouteText(route.unread)));
            continue;
        }
        account.tried.append(verdict.tried);
        notFound += sent->kind == ApiAnswerKind::NotFound ? 1 : 0;
        account.loginAsked = account.loginAsked || CApiAnswerClass::IsLoginKind(sent->kind);
        if (verdict.action == ApiVerdictAction::MoveOnRemember)
            sender_.RememberRefusal(route.name, sent->kind, verdict.answer);
    }
    // A 404 and an answer in which the reader finds no account both count as not found: two of two
    // give true, two of three false. Without the first test, a lookup that no route answered would
    // pass as 0 == 0.
    account.allNotFound = answered > 0 && notFound == answered;
    return account;
}
