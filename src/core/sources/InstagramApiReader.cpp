#include "sources/InstagramApiReader.h"

#include "sources/ListingPause.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// However the waits are configured, none lasts longer than this.
constexpr auto kLongestWait = std::chrono::milliseconds(std::chrono::hours(1));
constexpr int kPageSize = 12;
// Short codes of private posts carry a 28-character tail after the media id.
constexpr qsizetype kPrivateCodeTail = 28;
constexpr qsizetype kLongestPlainCode = 28;

QString Encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

std::chrono::milliseconds GrowingWait(std::chrono::milliseconds first, int waited) {
    std::chrono::milliseconds wait = first;
    for (int i = 0; i < waited && wait < kLongestWait; ++i)
        wait *= 2;
    return std::clamp(wait, std::chrono::milliseconds(0), kLongestWait);
}

QByteArray QueryForm(const QString& docId, const QJsonObject& variables) {
    return "doc_id=" + QUrl::toPercentEncoding(docId) + "&variables=" +
           QUrl::toPercentEncoding(
               QString::fromUtf8(QJsonDocument(variables).toJson(QJsonDocument::Compact))) +
           "&server_timestamps=true";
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

QString CInstagramApiReader::TopSearchAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u"/web/search/topsearch/?query="_s + Encoded(accountName);
}

QString CInstagramApiReader::FeedAddress(const QString& apiBase, const QString& userId,
                                         const QString& maxId) {
    QString address = NormalizedBase(apiBase) + u"/api/v1/feed/user/"_s + Encoded(userId) +
                      u"/?count="_s + QString::number(kPageSize);
    if (!maxId.isEmpty())
        address += u"&max_id="_s + Encoded(maxId);
    return address;
}

QString CInstagramApiReader::QueryAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/graphql/query"_s;
}

QString CInstagramApiReader::MediaInfoAddress(const QString& apiBase, const QString& mediaId) {
    return NormalizedBase(apiBase) + u"/api/v1/media/"_s + Encoded(mediaId) + u"/info/"_s;
}

QString CInstagramApiReader::RefererAddress(const QString& apiBase, const QString& accountName) {
    return NormalizedBase(apiBase) + u'/' + Encoded(accountName) + u'/';
}

QString CInstagramApiReader::LoginAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/accounts/login/"_s;
}

QByteArray CInstagramApiReader::LoggedInQueryForm(const QString& docId, const QString& userName,
                                                  const QString& after) {
    QJsonObject variables{{u"data"_s, QJsonObject{{u"count"_s, kPageSize},
                                                  {u"include_relationship_info"_s, true},
                                                  {u"latest_besties_reel_media"_s, true},
                                                  {u"latest_reel_media"_s, true}}},
                          {u"username"_s, userName}};
    if (!after.isEmpty())
        variables.insert(u"after"_s, after);
    return QueryForm(docId, variables);
}

QByteArray CInstagramApiReader::LoggedOutQueryForm(const QString& docId, const QString& userId,
                                                   const QString& after) {
    QJsonObject variables{{u"id"_s, userId}, {u"first"_s, kPageSize}};
    if (!after.isEmpty())
        variables.insert(u"after"_s, after);
    return QueryForm(docId, variables);
}

QString MediaIdFromShortCode(const QString& code) {
    static const QString alphabet =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"_s;
    QString digits = code;
    if (digits.size() > kLongestPlainCode)
        digits.chop(kPrivateCodeTail);
    if (digits.isEmpty() || digits.size() > kLongestPlainCode)
        return {};
    quint64 id = 0;
    for (const QChar c : digits) {
        const qsizetype value = alphabet.indexOf(c);
        if (value < 0 || id > (std::numeric_limits<quint64>::max() >> 6))
            return {};
        id = (id << 6) | quint64(value);
    }
    return id == 0 ? QString() : QString::number(id);
}

ST_APILISTING CInstagramApiReader::ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const {
    if (!album.postCode.isEmpty())
        return ReadPost(album);
    ST_APILISTING listing;
    const std::optional<ST_ACCOUNT> account = FindAccount(album, listing);
    if (!account)
        return listing;
    if (account->isPrivate && !album.loggedIn) {
        listing.end = ApiListingEnd::LoginNeeded;
        listing.reason = u"这是私密账号，需要登录（并已关注）后才能获取"_s;
        return listing;
    }
    ReadFeed(album, *account, listing);
    return listing;
}

ST_APILISTING CInstagramApiReader::ReadPost(const ST_INSTAGRAMAPIALBUM& album) const {
    ST_APILISTING listing;
    const QString mediaId = MediaIdFromShortCode(album.postCode);
    if (mediaId.isEmpty()) {
        listing.reason = u"帖子地址无效"_s;
        return listing;
    }
    const ST_APIREQUEST request{
        MediaInfoAddress(album.apiBase, mediaId),
        NormalizedBase(album.apiBase) + u"/p/"_s + Encoded(album.postCode) + u'/', std::nullopt};
    const std::optional<ST_SENT> sent = Send(request, album.loggedIn, true, listing);
    if (!sent)
        return listing;
    if (sent->kind != ApiAnswerKind::Ok) {
        listing.end = CApiAnswerClass::IsLoginKind(sent->kind) ? ApiListingEnd::LoginNeeded
                                                               : ApiListingEnd::Failed;
        listing.reason = sent->kind == ApiAnswerKind::NotFound
                             ? u"帖子不存在"_s
                             : CApiAnswerClass::Describe(sent->kind, sent->answer.status);
        return listing;
    }
    const std::optional<ST_APIMEDIAINFO> info = ParseMediaInfo(sent->answer.body, album.videos);
    if (!info) {
        listing.reason = u"帖子的答复格式无法识别"_s;
        return listing;
    }
    listing.ownerName = info->ownerName;
    listing.coverAddress = info->coverAddress;
    ST_PAGING paging;
    ST_APIFEEDPAGE page;
    page.posts.append(info->post);
    bool anythingNew = false;
    listing.end = HandOn(page, album.albumName, paging, listing, anythingNew)
                      ? ApiListingEnd::Finished
                      : ApiListingEnd::Stopped;
    return listing;
}

std::optional<CInstagramApiReader::ST_SENT>
CInstagramApiReader::Send(const ST_APIREQUEST& request, bool sessionSent, bool waitOutRateLimits,
                          ST_APILISTING& listing) const {
    int rateLimitWaits = 0;
    int serverRetries = 0;
    for (;;) {
        if (stop_()) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
        ST_SENT sent;
        sent.answer = fetch_(request);
        ++listing.requests;
        if (!sent.answer.arrived && stop_()) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
        sent.kind = CApiAnswerClass::Classify(request.address, sent.answer, sessionSent);
        std::chrono::milliseconds wait{0};
        if (sent.kind == ApiAnswerKind::RateLimited && waitOutRateLimits &&
            rateLimitWaits < pacing_.rateLimitWaits) {
            wait = GrowingWait(pacing_.rateLimitFirstWait, rateLimitWaits++);
            ShowStatus(u"请求过于频繁，%1秒后重试"_s.arg(
                std::chrono::ceil<std::chrono::seconds>(wait).count()));
        } else if (sent.kind == ApiAnswerKind::ServerError &&
                   serverRetries < pacing_.serverErrorRetries) {
            wait = GrowingWait(pacing_.serverErrorFirstWait, serverRetries++);
            ShowStatus(u"Instagram 服务器出错，%1秒后重试"_s.arg(
                std::chrono::ceil<std::chrono::seconds>(wait).count()));
        } else {
            return sent;
        }
        if (!Sleep(wait)) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
    }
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
