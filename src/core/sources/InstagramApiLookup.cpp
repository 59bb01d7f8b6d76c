// The account lookup of the web API reader: the lookup routes in the order of
// their table. A lookup that finds nothing does not end the listing: the feed
// routes that name the account by its user name need no id.
#include "sources/AccountIdCache.h"
#include "sources/InstagramApiReader.h"
#include "sources/ListingRoutes.h"

using namespace Qt::StringLiterals;

std::optional<CInstagramApiReader::ST_ACCOUNT>
CInstagramApiReader::FindAccount(const ST_INSTAGRAMAPIALBUM& album, bool skipCache,
                                 AnswerMemo& memo, ST_APILISTING& listing) const {
    const QString& name = album.accountName;
    ST_ACCOUNT account;
    int answered = 0;
    int notFound = 0;
    const ST_ROUTEINPUT input{album, {}, {}, {}, skipCache ? nullptr : cache_};
    for (const ST_LOOKUPROUTE& route : LookupRoutes()) {
        if (!route.applies(album))
            continue;
        if (route.known) {
            if (const QString id = route.known(input); !id.isEmpty()) {
                account.userId = id;
                account.fromCache = input.cache && id == input.cache->Find(name);
                return account;
            }
            continue;
        }
        if (SkipsRefused(route.name, account.tried))
            continue;
        const ST_APIREQUEST request = route.request(input);
        // A throttled lookup is no reason to wait: the next route may well answer.
        const std::optional<ST_SENT> sent = Send(request, album.loggedIn, false, listing);
        if (!sent)
            return std::nullopt;
        const RouteAction action = CApiAnswerClass::ActionOf(sent->kind);
        if (action == RouteAction::Stop) {
            listing.end = ApiListingEnd::Failed;
            listing.reason = CApiAnswerClass::Describe(sent->kind);
            return std::nullopt;
        }
        ++answered;
        memo.insert(request.address, *sent);
        if (action == RouteAction::Use) {
            if (const std::optional<ST_APIPROFILE> profile = route.read(sent->answer.body, album)) {
                if (cache_)
                    cache_->Remember(name, profile->userId);
                if (listing.coverAddress.isEmpty())
                    listing.coverAddress = profile->coverAddress;
                account.userId = profile->userId;
                account.isPrivate = profile->isPrivate;
                return account;
            }
            // It answered and does not know the account.
            ++notFound;
            account.tried.append(TriedRouteText(route.name, ShownRouteText(route.unread)));
            continue;
        }
        const QString answer = CApiAnswerClass::Describe(sent->kind, sent->answer.status);
        account.tried.append(TriedRouteText(route.name, answer));
        notFound += sent->kind == ApiAnswerKind::NotFound ? 1 : 0;
        account.loginAsked = account.loginAsked || CApiAnswerClass::IsLoginKind(sent->kind);
        // A 404 speaks of this account and a throttle of this moment; any other
        // refusal is the route's, and later albums of the run are spared it.
        if (sent->kind != ApiAnswerKind::NotFound && sent->kind != ApiAnswerKind::RateLimited)
            RememberRefusal(route.name, sent->kind, answer);
    }
    account.allNotFound = answered > 0 && notFound == answered;
    return account;
}
