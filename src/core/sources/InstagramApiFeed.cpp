// The feed of the web API reader: the REST feed and the two GraphQL queries,
// tried in turn until one answers, each paged with the same guards against
// paging that goes round in circles.
#include "sources/InstagramApiReader.h"

using namespace Qt::StringLiterals;

namespace {

QString WayName(int way) {
    switch (way) {
    case 0:
        return u"REST 接口"_s;
    case 1:
        return u"登录查询"_s;
    default:
        return u"游客查询"_s;
    }
}

// Answers after which the next feed is worth trying: this one is refused to
// us, retired or gone, but the service itself answers.
bool TriesNextWay(ApiAnswerKind kind) {
    return CApiAnswerClass::IsLoginKind(kind) || kind == ApiAnswerKind::FeedbackRequired ||
           kind == ApiAnswerKind::NotFound || kind == ApiAnswerKind::ClientError ||
           kind == ApiAnswerKind::Ok;
}

const QString kUnreadable = u"答复的格式无法识别"_s;

} // namespace

void CInstagramApiReader::ReadFeed(const ST_INSTAGRAMAPIALBUM& album, const ST_ACCOUNT& account,
                                   ST_APILISTING& listing) const {
    ST_PAGING paging;
    QString queryCursor;
    QList<FeedWay> ways{FeedWay::Rest, FeedWay::LoggedInQuery};
    if (!album.loggedIn) {
        ways = {FeedWay::LoggedOutQuery, FeedWay::Rest};
        // Without a login the profile answer already carries the first posts.
        if (account.firstPosts) {
            const ST_APIFEEDPAGE& first = *account.firstPosts;
            ++paging.pages;
            bool anythingNew = false;
            if (!HandOn(first, album.albumName, paging, listing, anythingNew)) {
                listing.end = ApiListingEnd::Stopped;
                return;
            }
            if (!first.moreAvailable || first.nextCursor.isEmpty() || account.postCount == 0) {
                listing.end = ApiListingEnd::Finished;
                return;
            }
            queryCursor = first.nextCursor;
            paging.cursors.insert(queryCursor);
        }
    }

    QStringList tried;
    bool loginAsked = false;
    bool feedback = false;
    for (const FeedWay way : ways) {
        const ST_WAYRESULT result =
            ReadWay(way, album, account.userId,
                    way == FeedWay::LoggedOutQuery ? queryCursor : QString(), paging, listing);
        switch (result.end) {
        case ST_WAYRESULT::Finished:
            listing.end = ApiListingEnd::Finished;
            return;
        case ST_WAYRESULT::CutShort:
            listing.end = ApiListingEnd::CutShort;
            listing.reason = result.reason;
            return;
        case ST_WAYRESULT::Stopped:
            listing.end = ApiListingEnd::Stopped;
            return;
        case ST_WAYRESULT::Failed:
            listing.end = CApiAnswerClass::IsLoginKind(result.kind) ? ApiListingEnd::LoginNeeded
                                                                    : ApiListingEnd::Failed;
            listing.reason = result.reason;
            return;
        case ST_WAYRESULT::Unusable:
            loginAsked = loginAsked || CApiAnswerClass::IsLoginKind(result.kind);
            feedback = feedback || result.kind == ApiAnswerKind::FeedbackRequired;
            tried.append(WayName(int(way)) + u"（"_s + result.reason + u"）"_s);
            break;
        }
    }
    listing.end = loginAsked ? ApiListingEnd::LoginNeeded : ApiListingEnd::Failed;
    listing.reason = (feedback && !loginAsked
                          ? CApiAnswerClass::Describe(ApiAnswerKind::FeedbackRequired) + u"。"_s
                          : QString()) +
                     u"无法读取账号的帖子，已尝试：%1"_s.arg(tried.join(u"；"_s));
}

CInstagramApiReader::ST_WAYRESULT
CInstagramApiReader::ReadWay(FeedWay way, const ST_INSTAGRAMAPIALBUM& album, const QString& userId,
                             QString cursor, ST_PAGING& paging, ST_APILISTING& listing) const {
    const QString referer = RefererAddress(album.apiBase, album.accountName);
    const auto cut = [](const QString& reason) {
        return ST_WAYRESULT{ST_WAYRESULT::CutShort, ApiAnswerKind::Ok, reason};
    };
    for (bool firstPage = true;; firstPage = false) {
        if (paging.pages >= album.maxPages)
            return cut(u"已达到最大页数（%1页），列表不完整"_s.arg(album.maxPages));
        ST_APIREQUEST request{QString(), referer, std::nullopt};
        switch (way) {
        case FeedWay::Rest:
            request.address = FeedAddress(album.apiBase, userId, cursor);
            break;
        case FeedWay::LoggedInQuery:
            request.address = QueryAddress(album.apiBase);
            request.form = LoggedInQueryForm(album.loggedInDocId, album.accountName, cursor);
            break;
        case FeedWay::LoggedOutQuery:
            request.address = QueryAddress(album.apiBase);
            request.form = LoggedOutQueryForm(album.loggedOutDocId, userId, cursor);
            break;
        }
        const QString requestKey =
            request.address + u'\n' + QString::fromUtf8(request.form.value_or(QByteArray()));
        if (paging.requests.contains(requestKey))
            return cut(u"同一页被再次请求，列表不完整"_s);
        paging.requests.insert(requestKey);
        if (paging.pages > 0 && !PauseBetweenPages())
            return {ST_WAYRESULT::Stopped, ApiAnswerKind::Ok, {}};

        const std::optional<ST_SENT> sent = Send(request, album.loggedIn, true, listing);
        if (!sent)
            return {ST_WAYRESULT::Stopped, ApiAnswerKind::Ok, {}};
        if (sent->kind != ApiAnswerKind::Ok) {
            const QString reason = CApiAnswerClass::Describe(sent->kind, sent->answer.status);
            if (firstPage && TriesNextWay(sent->kind))
                return {ST_WAYRESULT::Unusable, sent->kind, reason};
            return {ST_WAYRESULT::Failed, sent->kind, reason};
        }
        std::optional<ST_APIFEEDPAGE> page;
        switch (way) {
        case FeedWay::Rest:
            page = ParseApiFeedPage(sent->answer.body, album.videos);
            break;
        case FeedWay::LoggedInQuery:
            page = ParseLoggedInQueryPage(sent->answer.body, album.videos);
            break;
        case FeedWay::LoggedOutQuery:
            page = ParseLoggedOutQueryPage(sent->answer.body, album.videos);
            break;
        }
        if (!page) {
            return {firstPage ? ST_WAYRESULT::Unusable : ST_WAYRESULT::Failed, ApiAnswerKind::Ok,
                    kUnreadable};
        }
        ++paging.pages;
        if (page->posts.isEmpty() && page->moreAvailable)
            return cut(u"一页没有帖子却说还有下一页，列表不完整"_s);
        bool anythingNew = false;
        if (!HandOn(*page, album.albumName, paging, listing, anythingNew))
            return {ST_WAYRESULT::Stopped, ApiAnswerKind::Ok, {}};
        if (!firstPage && !page->posts.isEmpty() && !anythingNew)
            return cut(u"翻页后没有新的帖子，列表不完整"_s);
        // A feed that says more without a cursor has nothing further to give.
        if (!page->moreAvailable || page->nextCursor.isEmpty())
            return {ST_WAYRESULT::Finished, ApiAnswerKind::Ok, {}};
        if (paging.cursors.contains(page->nextCursor))
            return cut(u"翻页标记重复出现，列表不完整"_s);
        paging.cursors.insert(page->nextCursor);
        cursor = page->nextCursor;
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
