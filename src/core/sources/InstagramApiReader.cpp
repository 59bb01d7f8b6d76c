/*
 * Builds the addresses and form bodies of the web API requests and drives a listing from its first
 * request to its result. ReadInstagramApi sees to the csrftoken, then either reads one post
 * through the post routes or finds the account and hands it to the feed reading. Requests made
 * here pass through Send, which counts, classifies and repeats them. When a stop ends one, Send
 * has already set listing.end, so callers just return the listing. The page tokens, the refused
 * routes and the mark that the home page was asked live in the run memory, which has to exist
 * before the first request.
 */
#include "sources/InstagramApiReader.h"

#include "sources/ListingPause.h"
#include "sources/ListingRoutes.h"
#include "sources/ListingRunMemory.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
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
// A longer code is taken to carry the tail, and what is left after cutting it must again fit this
// bound. It is only a coarse limit, since the overflow check in MediaIdFromShortCode decides what
// fits 64 bits.
constexpr qsizetype kLongestPlainCode = 28;

// Slashes, ampersands and question marks are encoded too, so a name stays within its own path
// segment or query value. The result is plain ASCII, which makes the Latin-1 conversion lossless.
QString Encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QByteArray Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A JSON string, quoted and escaped.
QByteArray JsonText(const QString& text) {
    // The text is wrapped in an array because a document holds an array or an object, and the two
    // brackets are then cut off: ["a\"b"] becomes "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray QueryForm(const QString& docId, const QByteArray& variables,
                     const ST_PAGETOKENS* tokens) {
    // The variables are JSON and may contain & or =, which would split the form if they were not
    // encoded.
    QByteArray form = "doc_id=" + QUrl::toPercentEncoding(docId) +
                      "&variables=" + QUrl::toPercentEncoding(QString::fromUtf8(variables)) +
                      "&server_timestamps=true";
    if (tokens) {
        form += "&lsd=" + QUrl::toPercentEncoding(tokens->lsd) +
                "&fb_dtsg=" + QUrl::toPercentEncoding(tokens->fbDtsg);
    }
    return form;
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

// A page of one of the REST feeds: by id ("<id>/") or by name ("<name>/username/").
static QString PagedFeedAddress(const QString& base, const QString& feedPath,
                                const QString& maxId) {
    // The count is present on the first page too, so a cursor can be joined with & alone. The
    // feedPath comes in already encoded and with its closing slash.
    QString address =
        base + u"/api/v1/feed/user/"_s + feedPath + u"?count="_s + QString::number(kPageSize);
    if (!maxId.isEmpty())
        address += u"&max_id="_s + Encoded(maxId);
    return address;
}

QString CInstagramApiReader::FeedAddress(const QString& apiBase, const QString& userId,
                                         const QString& maxId) {
    return PagedFeedAddress(NormalizedBase(apiBase), Encoded(userId) + u"/"_s, maxId);
}

QString CInstagramApiReader::UsernameFeedAddress(const QString& apiBase, const QString& userName,
                                                 const QString& maxId) {
    return PagedFeedAddress(NormalizedBase(apiBase), Encoded(userName) + u"/username/"_s, maxId);
}

QString CInstagramApiReader::QueryAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/graphql/query"_s;
}

QString CInstagramApiReader::WebQueryAddress(const QString& apiBase) {
    return NormalizedBase(apiBase) + u"/api/graphql"_s;
}

QString CInstagramApiReader::PostAddress(const QString& apiBase, const QString& postCode) {
    return NormalizedBase(apiBase) + u"/p/"_s + Encoded(postCode) + u'/';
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

// The variables in the order the site's own page writes them.
QByteArray CInstagramApiReader::LoggedInQueryForm(const QString& docId, const QString& userName,
                                                  const QString& after,
                                                  const ST_PAGETOKENS* tokens) {
    const QJsonObject data{{u"count"_s, kPageSize},
                           {u"include_reel_media_seen_timestamp"_s, false},
                           {u"include_relationship_info"_s, true},
                           {u"latest_besties_reel_media"_s, false},
                           {u"latest_reel_media"_s, false}};
    // QJsonObject writes its keys in sorted order, which would put "after" ahead of "data". The
    // outer object is therefore joined by hand, and only the inner one, whose keys are in sorted
    // order anyway, is left to Compact.
    QByteArray variables = "{\"data\":" + Compact(data) + ",\"username\":" + JsonText(userName);
    if (!after.isEmpty())
        variables += ",\"after\":" + JsonText(after);
    return QueryForm(docId, variables + '}', tokens);
}

QByteArray CInstagramApiReader::LoggedOutQueryForm(const QString& docId, const QString& userId,
                                                   const QString& after) {
    // No order is imposed here: the keys come out sorted, as after, first, id. The id is sent as a
    // JSON string, the page size as a number.
    QJsonObject variables{{u"id"_s, userId}, {u"first"_s, kPageSize}};
    if (!after.isEmpty())
        variables.insert(u"after"_s, after);
    return QueryForm(docId, Compact(variables), nullptr);
}

QByteArray CInstagramApiReader::PostQueryForm(const QString& docId, const QString& postCode,
                                              const ST_PAGETOKENS& tokens) {
    return QueryForm(docId, "{\"shortcode\":" + JsonText(postCode) + '}', &tokens);
}

std::chrono::milliseconds GrowingWait(std::chrono::milliseconds first, int waited) {
    std::chrono::milliseconds wait = first;
    // Doubling stops once an hour is reached, so a large count cannot overflow the value. From 30
    // s, waited 0 gives 30 s and waited 3 gives 240 s; waited 7 would give 3840 s, which the clamp
    // cuts to 3600 s.
    for (int i = 0; i < waited && wait < kLongestWait; ++i)
        wait *= 2;
    return std::clamp(wait, std::chrono::milliseconds(0), kLongestWait);
}

QByteArray PagingKey(QStringView text) {
    // The raw UTF-16 units are hashed, hence the size in bytes rather than characters. The key has
    // 32 bytes however long the text is.
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(text.data()),
                                                   text.size() * qsizetype(sizeof(QChar))),
                                    QCryptographicHash::Sha256);
}

QString MediaIdFromShortCode(const QString& code) {
    static const QString alphabet =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"_s;
    QString digits = code;
    // A code of 39 characters keeps its first 11, while one of 28 or fewer is decoded whole.
    if (digits.size() > kLongestPlainCode)
        digits.chop(kPrivateCodeTail);
    if (digits.isEmpty() || digits.size() > kLongestPlainCode)
        return {};
    quint64 id = 0;
    for (const QChar c : digits) {
        const qsizetype value = alphabet.indexOf(c);
        // The limit is tested before the shift, because six more bits would push the top ones out
        // of a larger id. Each character adds six bits: "BA" is 1, then 1 * 64 + 0 = 64.
        if (value < 0 || id > (std::numeric_limits<quint64>::max() >> 6))
            return {};
        id = (id << 6) | quint64(value);
    }
    // A code made only of the letter A decodes to 0, which counts as invalid just like an unknown
    // character.
    return id == 0 ? QString() : QString::number(id);
}

ST_APILISTING CInstagramApiReader::ReadInstagramApi(const ST_INSTAGRAMAPIALBUM& album) const {
    // Memory() dereferences ownMemory_ when no run memory is set, so this must come before
    // anything that sends or skips a route. A new object for each listing keeps refusals and
    // tokens from carrying over.
    if (!memory_)
        ownMemory_ = std::make_shared<CListingRunMemory>();
    ST_APILISTING listing;
    // Without a csrftoken the API refuses; the home page hands one out.
    if (hasCsrf_ && !hasCsrf_() && !EnsureHomePage(album, false, listing))
        return listing;
    if (!album.postCode.isEmpty())
        return ReadPost(album, listing);
    AnswerMemo memo;
    std::optional<ST_ACCOUNT> account = FindAccount(album, false, memo, listing);
    if (!account)
        return listing;
    // Ends the listing before any feed request. A logged-in user goes on, since the account may be
    // one they follow.
    if (account->isPrivate && !album.loggedIn) {
        listing.end = ApiListingEnd::LoginNeeded;
        listing.reason = tr("这是私密账号，需要登录（并已关注）后才能获取");
        return listing;
    }
    ReadFeed(album, std::move(*account), memo, listing);
    return listing;
}

ST_APILISTING CInstagramApiReader::ReadPost(const ST_INSTAGRAMAPIALBUM& album,
                                            ST_APILISTING& listing) const {
    // Decoding serves purely as a check here, so that a malformed code costs no post request. The
    // end stays at its default, Failed.
    if (MediaIdFromShortCode(album.postCode).isEmpty()) {
        listing.reason = tr("帖子地址无效");
        return listing;
    }
    QStringList tried;
    // Counts only answers that led on to the next route. Skipped routes, missing tokens and posts
    // that could not be parsed are left out, so notFound == answered means that each counted
    // answer was a 404.
    int answered = 0;
    int notFound = 0;
    bool loginAsked = false;
    std::optional<ST_APIMEDIAINFO> info;
    for (const ST_POSTROUTE& route : PostRoutes()) {
        if (SkipsRefused(route.name, tried))
            continue;
        if (route.needsTokens && !EnsureHomePage(album, false, listing))
            return listing;
        // EnsureHomePage returning true does not promise tokens, as the page may have failed or
        // lacked them, so they are checked separately.
        if (route.needsTokens && !Memory().tokens.IsComplete()) {
            tried.append(TriedRouteText(route.name, tr("首页中没有所需的令牌")));
            continue;
        }
        const std::optional<ST_SENT> sent =
            Send(route.request(album, Memory().tokens), album.loggedIn, true, listing);
        if (!sent)
            return listing;
        const RouteAction action = CApiAnswerClass::ActionOf(sent->kind);
        // A Stop action ends the whole post listing; the remaining routes are not asked.
        if (action == RouteAction::Stop) {
            listing.end = ApiListingEnd::Failed;
            listing.reason = CApiAnswerClass::Describe(sent->kind, sent->answer.status);
            return listing;
        }
        if (action == RouteAction::Use) {
            // The assignment is intended: a parsed post ends the search, while an unreadable one
            // leaves info empty and the next route gets its turn.
            if ((info = route.read(sent->answer.body, album.videos)))
                break;
            tried.append(TriedRouteText(route.name, tr("帖子的答复格式无法识别")));
            continue;
        }
        const QString answer = CApiAnswerClass::Describe(sent->kind, sent->answer.status);
        ++answered;
        notFound += sent->kind == ApiAnswerKind::NotFound ? 1 : 0;
        loginAsked = loginAsked || CApiAnswerClass::IsLoginKind(sent->kind);
        tried.append(TriedRouteText(route.name, answer));
        // A 404 concerns this post and a rate limit passes with time, so neither is held against
        // the route for the rest of the run.
        if (sent->kind != ApiAnswerKind::NotFound && sent->kind != ApiAnswerKind::RateLimited)
            RememberRefusal(route.name, sent->kind, answer);
    }
    if (!info) {
        // Two 404 answers and one route without tokens still mean that the post does not exist.
        // The test for answered > 0 keeps 0 == 0 from saying so when no route gave a counted
        // answer.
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
        return listing;
    }
    listing.ownerName = info->ownerName;
    listing.coverAddress = info->coverAddress;
    // The post is wrapped as a page of one with fresh paging state, so it goes through the same
    // HandOn as feed pages. Here anythingNew only fills the parameter.
    ST_PAGING paging;
    ST_APIFEEDPAGE page;
    page.posts.append(info->post);
    bool anythingNew = false;
    listing.end = HandOn(page, album.albumName, paging, listing, anythingNew)
                      ? ApiListingEnd::Finished
                      : ApiListingEnd::Stopped;
    return listing;
}

bool CInstagramApiReader::EnsureHomePage(const ST_INSTAGRAMAPIALBUM& album, bool renew,
                                         ST_APILISTING& listing) const {
    CListingRunMemory& memory = Memory();
    // A renewal is allowed once per run and works even if the page was asked before. Both marks
    // are set before sending, so a failed request is not repeated by the next route that needs
    // tokens.
    if (renew) {
        if (memory.tokensRenewed)
            return true;
        memory.tokensRenewed = true;
    } else if (memory.homeAsked) {
        return true;
    }
    memory.homeAsked = true;
    // Rate limits are not waited out for this page. Any answer other than Ok leaves the earlier
    // tokens in place and still returns true, because false is kept for a stop.
    const std::optional<ST_SENT> sent =
        Send(HomePageRequest(album.apiBase), album.loggedIn, false, listing);
    if (!sent)
        return false;
    // The cookies it sets are kept by the fetch; the tokens are kept here.
    if (sent->kind == ApiAnswerKind::Ok)
        memory.tokens = FindPageTokens(sent->answer.body);
    return true;
}

CListingRunMemory& CInstagramApiReader::Memory() const {
    return memory_ ? *memory_ : *ownMemory_;
}

bool CInstagramApiReader::SkipsRefused(const QString& route, QStringList& tried) const {
    const CListingRunMemory::ST_REFUSAL* refusal = Memory().Refusal(route);
    if (!refusal)
        return false;
    // The status line depends on FirstSkip, but the route is added to tried on each skip, so the
    // final reason still names it.
    if (Memory().FirstSkip(route))
        ShowStatus(tr("“%1”本次运行中已被拒绝（%2），以后不再尝试")
                       .arg(ShownRouteText(route), refusal->answer));
    tried.append(TriedRouteText(route, tr("%1，本次运行中已被拒绝").arg(refusal->answer)));
    return true;
}

void CInstagramApiReader::RememberRefusal(const QString& route, ApiAnswerKind kind,
                                          const QString& answer) const {
    Memory().RememberRefusal(route, kind, answer);
}

std::optional<CInstagramApiReader::ST_SENT>
CInstagramApiReader::Send(const ST_APIREQUEST& request, bool sessionSent, bool waitOutRateLimits,
                          ST_APILISTING& listing) const {
    // The two budgets are counted separately across the loop. With the default pacing, rate limits
    // are waited out for 30, 60, 120 and 240 s and the fifth such answer is returned; a server
    // error is retried once after 5 s.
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
        // A fetch broken off by a stop must not pass for a network failure. An answer that did
        // arrive is still classified, even if a stop came meanwhile.
        if (!sent.answer.arrived && stop_()) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
        sent.kind = CApiAnswerClass::Classify(request.address, sent.answer, sessionSent);
        std::chrono::milliseconds wait{0};
        if (sent.kind == ApiAnswerKind::RateLimited && waitOutRateLimits &&
            rateLimitWaits < pacing_.rateLimitWaits) {
            // The counter is raised after use, so the first wait is the configured one, undoubled.
            // Rounding up shows 1500 ms as 2 seconds.
            wait = GrowingWait(pacing_.rateLimitFirstWait, rateLimitWaits++);
            ShowStatus(tr("请求过于频繁，%1秒后重试")
                           .arg(std::chrono::ceil<std::chrono::seconds>(wait).count()));
        } else if (sent.kind == ApiAnswerKind::ServerError &&
                   serverRetries < pacing_.serverErrorRetries) {
            wait = GrowingWait(pacing_.serverErrorFirstWait, serverRetries++);
            ShowStatus(tr("Instagram 服务器出错，%1秒后重试")
                           .arg(std::chrono::ceil<std::chrono::seconds>(wait).count()));
        } else {
            // Reached by good answers, other refusals and spent budgets alike; the caller decides
            // what the kind means.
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
    // The lower bound is lowest, so a maximum set below the minimum yields a fixed pause: 12000
    // and 6000 give 12000 ms. The upper end of bounded() is exclusive, hence the + 1 below.
    const qint64 highest =
        std::clamp<qint64>(pacing_.pageIntervalMax.count(), lowest, qint64(kLongestWait.count()));
    const qint64 pause = QRandomGenerator::global()->bounded(lowest, highest + 1);
    return Sleep(std::chrono::milliseconds(pause));
}

bool CInstagramApiReader::Sleep(std::chrono::milliseconds duration) const {
    // A sleeper that was set may finish its wait although a stop has come, so the stop check is
    // asked again.
    if (sleep_)
        return sleep_(duration) && !stop_();
    return PauseUnless(duration, stop_);
}

void CInstagramApiReader::ShowStatus(const QString& text) const {
    if (status_)
        status_(text);
}
