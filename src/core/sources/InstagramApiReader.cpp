#include "sources/InstagramApiReader.h"

#include "sources/InstagramApiJson.h"
#include "sources/ListingPause.h"

#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kStatusUnauthorized = 401;
constexpr int kStatusForbidden = 403;
constexpr int kStatusTooManyRequests = 429;
// However the waits are configured, none lasts longer than this.
constexpr auto kLongestWait = std::chrono::milliseconds(std::chrono::hours(1));

QString Encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool IsSuccess(int status) {
    return status >= 200 && status < 300;
}

std::chrono::milliseconds RateLimitWait(std::chrono::milliseconds first, int waited) {
    std::chrono::milliseconds wait = first;
    for (int i = 0; i < waited && wait < kLongestWait; ++i)
        wait *= 2;
    return std::min(wait, kLongestWait);
}

} // namespace

CInstagramApiReader::CInstagramApiReader(RequestFetch fetch, PictureSink sink, StopCheck stop)
    : fetch_(std::move(fetch)), sink_(std::move(sink)), stop_(std::move(stop)) {}

QString CInstagramApiReader::NormalizedBase(const QString& apiBase) {
    QString base = apiBase.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString CInstagramApiReader::ProfileAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u"/api/v1/users/web_profile_info/?username="_s +
           Encoded(accountName);
}

QString CInstagramApiReader::FeedAddress(const QString& apiBase, const QString& userId,
                                         const QString& maxId) {
    QString address =
        NormalizedBase(apiBase) + u"/api/v1/feed/user/"_s + Encoded(userId) + u"/?count=12"_s;
    if (!maxId.isEmpty())
        address += u"&max_id="_s + Encoded(maxId);
    return address;
}

QString CInstagramApiReader::RefererAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u'/' + Encoded(accountName) + u'/';
}

QString CInstagramApiReader::LoginAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/accounts/login/"_s;
}

bool CInstagramApiReader::IsLoginPage(const QString& address) {
    const QString path = QUrl(address).path();
    for (const QString& start : {u"/accounts/login"_s, u"/challenge"_s, u"/auth_platform"_s}) {
        if (path.startsWith(start, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

ST_APILISTING CInstagramApiReader::ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const {
    ST_APILISTING listing;
    const QString referer = RefererAddress(album.apiBase, album.accountName);
    ST_APIRESPONSE answer;
    if (!Request(ProfileAddress(album.apiBase, album.accountName), referer, listing, answer))
        return listing;
    const std::optional<ST_APIPROFILE> profile = ParseApiProfile(answer.body);
    if (!profile) {
        listing.end = ApiListingEnd::Failed;
        return listing;
    }
    if (profile->isPrivate && !album.loggedIn) {
        listing.end = ApiListingEnd::LoginNeeded;
        return listing;
    }

    QString maxId;
    for (bool firstPage = true;; firstPage = false) {
        if (!firstPage && !PauseBetweenPages()) {
            listing.end = ApiListingEnd::Stopped;
            return listing;
        }
        if (!Request(FeedAddress(album.apiBase, profile->userId, maxId), referer, listing, answer))
            return listing;
        const std::optional<ST_APIFEEDPAGE> page = ParseApiFeedPage(answer.body);
        if (!page) {
            listing.end = ApiListingEnd::Failed;
            return listing;
        }
        for (const ST_APIPICTURE& picture : page->pictures) {
            sink_(picture.address, picture.caption.isEmpty() ? album.albumName : picture.caption);
            ++listing.pictures;
            if (stop_()) {
                listing.end = ApiListingEnd::Stopped;
                return listing;
            }
        }
        // A cursor that does not move would list the same page for ever.
        if (!page->moreAvailable || page->nextMaxId.isEmpty() || page->nextMaxId == maxId) {
            listing.end = ApiListingEnd::Finished;
            return listing;
        }
        maxId = page->nextMaxId;
    }
}

bool CInstagramApiReader::Request(const QString& address, const QString& referer,
                                  ST_APILISTING& listing, ST_APIRESPONSE& answer) const {
    for (int waited = 0;; ++waited) {
        if (stop_()) {
            listing.end = ApiListingEnd::Stopped;
            return false;
        }
        answer = fetch_(address, referer);
        ++listing.requests;
        if (!answer.arrived) {
            listing.end = stop_() ? ApiListingEnd::Stopped : ApiListingEnd::Failed;
            return false;
        }
        if (IsLoginPage(answer.finalAddress) || answer.status == kStatusUnauthorized ||
            answer.status == kStatusForbidden || ApiAnswerAsksForLogin(answer.body)) {
            listing.end = ApiListingEnd::LoginNeeded;
            return false;
        }
        if (answer.status != kStatusTooManyRequests)
            break;
        if (waited >= pacing_.rateLimitWaits) {
            listing.end = ApiListingEnd::RateLimited;
            return false;
        }
        const std::chrono::milliseconds wait = RateLimitWait(pacing_.rateLimitFirstWait, waited);
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
        ShowStatus(u"请求过于频繁，%1秒后重试"_s.arg(seconds));
        if (!Sleep(wait)) {
            listing.end = ApiListingEnd::Stopped;
            return false;
        }
    }
    if (!IsSuccess(answer.status)) {
        listing.end = ApiListingEnd::Failed;
        return false;
    }
    return true;
}

bool CInstagramApiReader::PauseBetweenPages() const {
    const qint64 lowest =
        std::clamp<qint64>(pacing_.pageIntervalMin.count(), 0, qint64(kLongestWait.count()));
    const qint64 highest =
        std::clamp<qint64>(pacing_.pageIntervalMax.count(), lowest, qint64(kLongestWait.count()));
    const qint64 pause = QRandomGenerator::global()->bounded(lowest, highest + 1);
    return Sleep(std::chrono::milliseconds(pause));
}

bool CInstagramApiReader::Sleep(std::chrono::milliseconds duration) const {
    if (sleep_)
        return sleep_(duration) && !stop_();
    return PauseUnless(duration, stop_);
}

void CInstagramApiReader::ShowStatus(const QString& text) const {
    if (status_)
        status_(text);
}
