// The account lookup of the web API reader: the id cache, then
// web_profile_info, topsearch and the account's own page, in that order.
#include "sources/AccountIdCache.h"
#include "sources/InstagramApiReader.h"

using namespace Qt::StringLiterals;

namespace {

QString Tried(const QString& way, const QString& why) {
    return way + u"（"_s + why + u"）"_s;
}

} // namespace

std::optional<CInstagramApiReader::ST_ACCOUNT>
CInstagramApiReader::FindAccount(const ST_INSTAGRAMAPIALBUM& album, ST_APILISTING& listing) const {
    const QString& name = album.accountName;
    if (IsPlainNumber(name))
        return ST_ACCOUNT{name, false, std::nullopt, -1};
    if (cache_) {
        if (const QString id = cache_->Find(name); !id.isEmpty())
            return ST_ACCOUNT{id, false, std::nullopt, -1};
    }
    const QString referer = RefererAddress(album.apiBase, name);
    QStringList tried;
    bool loginAsked = false;
    // Ends the lookup: the account does not exist, or the service cannot be reached.
    const auto conclusive = [&](const ST_SENT& sent) {
        if (sent.kind == ApiAnswerKind::NotFound) {
            listing.end = ApiListingEnd::Failed;
            listing.reason = CApiAnswerClass::Describe(sent.kind);
            return true;
        }
        if (CApiAnswerClass::IsNetworkFailure(sent.kind)) {
            listing.end = ApiListingEnd::Failed;
            listing.reason = CApiAnswerClass::Describe(sent.kind);
            return true;
        }
        return false;
    };
    const auto failed = [&](const QString& way, const ST_SENT& sent) {
        loginAsked = loginAsked || CApiAnswerClass::IsLoginKind(sent.kind);
        tried.append(Tried(way, CApiAnswerClass::Describe(sent.kind, sent.answer.status)));
    };
    const auto found = [&](const ST_APIPROFILE& profile) {
        if (cache_)
            cache_->Remember(name, profile.userId);
        listing.coverAddress = profile.coverAddress;
        return ST_ACCOUNT{profile.userId, profile.isPrivate, profile.firstPosts, profile.postCount};
    };

    // A rate limit here is no reason to wait: the next way may well answer.
    std::optional<ST_SENT> sent = Send({ProfileAddress(album.apiBase, name), referer, std::nullopt},
                                       album.loggedIn, false, listing);
    if (!sent)
        return std::nullopt;
    if (conclusive(*sent))
        return std::nullopt;
    if (sent->kind == ApiAnswerKind::Ok) {
        if (const auto profile = ParseApiProfile(sent->answer.body, album.videos))
            return found(*profile);
        tried.append(Tried(u"web_profile_info"_s, u"答复的格式无法识别"_s));
    } else {
        failed(u"web_profile_info"_s, *sent);
    }

    sent = Send({TopSearchAddress(album.apiBase, name), referer, std::nullopt}, album.loggedIn,
                false, listing);
    if (!sent)
        return std::nullopt;
    if (CApiAnswerClass::IsNetworkFailure(sent->kind) && conclusive(*sent))
        return std::nullopt;
    if (sent->kind == ApiAnswerKind::Ok) {
        if (const auto profile = ParseTopSearch(sent->answer.body, name))
            return found(*profile);
        tried.append(Tried(u"topsearch"_s, u"搜索结果中没有这个用户名"_s));
    } else {
        failed(u"topsearch"_s, *sent);
    }

    sent = Send({referer, NormalizedBase(album.apiBase) + u'/', std::nullopt}, album.loggedIn,
                false, listing);
    if (!sent)
        return std::nullopt;
    // Without a login the site may hide an existing account's page too.
    if ((!loginAsked || sent->kind != ApiAnswerKind::NotFound) && conclusive(*sent))
        return std::nullopt;
    if (sent->kind == ApiAnswerKind::Ok) {
        const QString id = FindIdInAccountPage(sent->answer.body, name);
        if (!id.isEmpty()) {
            ST_APIPROFILE profile;
            profile.userId = id;
            return found(profile);
        }
        tried.append(Tried(u"账号页面"_s, u"页面中没有账号编号"_s));
    } else {
        failed(u"账号页面"_s, *sent);
    }

    listing.end = loginAsked ? ApiListingEnd::LoginNeeded : ApiListingEnd::Failed;
    listing.reason = u"找不到账号“%1”，已尝试：%2"_s.arg(name, tried.join(u"；"_s));
    return std::nullopt;
}
