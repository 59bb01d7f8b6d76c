#include "DemoSite.h"

#include "ApiPageJson.h"
#include "MediaPageJson.h"
#include "PicturePaths.h"
#include "SiteHtml.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");
const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray kJpeg = QByteArrayLiteral("image/jpeg");
constexpr qsizetype kMostCachedPages = 4096;

ST_HTTPRESPONSE Page(int status, const QByteArray& contentType, QByteArray body) {
    ST_HTTPRESPONSE response;
    response.status = status;
    response.contentType = contentType;
    response.body = std::move(body);
    response.compressible = true;
    return response;
}

ST_HTTPRESPONSE Picture(const QByteArray& jpeg) {
    ST_HTTPRESPONSE response;
    response.contentType = kJpeg;
    response.body = jpeg;
    return response;
}

ST_HTTPRESPONSE NotFound() {
    return Page(404, kHtml, WriteNotFoundPage());
}

// Strips one trailing slash, so that "/name/" and "/name" are the same page.
QByteArrayView WithoutTrailingSlash(QByteArrayView path) {
    return path.size() > 1 && path.endsWith('/') ? path.chopped(1) : path;
}

ST_HTTPRESPONSE ApiAnswer(int status, QByteArray body, int delayMs) {
    ST_HTTPRESPONSE response = Page(status, kJson, std::move(body));
    response.delayMs = delayMs;
    return response;
}

QString QueryValue(const QByteArray& query, const QString& name) {
    return QUrlQuery(QString::fromLatin1(query)).queryItemValue(name, QUrl::FullyDecoded);
}

const QByteArray kApiNotFound =
    QByteArrayLiteral("{\"message\":\"Page not found\",\"status\":\"fail\"}");

} // namespace

CDemoSite::CDemoSite(const ST_DEMOOPTIONS& options)
    : m_account(options.account, options.pictures, options.pageSize, options.seed),
      m_pictures(options.seed, options.pictureKb, options.pictureKbMax),
      m_pictureBase(options.pictureBase), m_apiDelayMs(options.pageDelayMs) {}

ST_HTTPRESPONSE CDemoSite::Respond(const ST_HTTPREQUEST& request) {
    if (request.method != "GET" && request.method != "HEAD") {
        return Page(405, kHtml, QByteArrayLiteral("Method Not Allowed\n"));
    }
    const QByteArrayView path = WithoutTrailingSlash(request.path);
    if (path == "/") {
        return Page(200, kHtml, WriteIndexPage(m_account, m_port));
    }
    if (path.startsWith("/hphotos-")) {
        return RespondPicture(request.path);
    }
    if (path == "/api/v1/users/web_profile_info") {
        return RespondApiProfile(request.query);
    }
    static constexpr QByteArrayView kFeedPath = "/api/v1/feed/user/";
    if (path.startsWith(kFeedPath)) {
        return RespondApiFeed(path.sliced(kFeedPath.size()), request.query);
    }
    if (path.startsWith("/cover/") && path.endsWith(".jpg") &&
        IsAccount(path.sliced(7).chopped(4))) {
        return Picture(m_pictures.Cover());
    }

    const QByteArrayView rest = path.sliced(1);
    const qsizetype slash = rest.indexOf('/');
    const QByteArrayView account = slash < 0 ? rest : rest.first(slash);
    if (!IsAccount(account)) {
        return NotFound();
    }
    if (slash < 0) {
        return RespondAccountPage();
    }
    if (rest.sliced(slash) == "/media") {
        return RespondMediaPage(request.query);
    }
    return NotFound();
}

bool CDemoSite::IsAccount(QByteArrayView name) const {
    // Instagram user names are not case-sensitive in addresses.
    return QString::fromLatin1(name).compare(m_account.Name(), Qt::CaseInsensitive) == 0;
}

QByteArray CDemoSite::CoverAddress() const {
    return "http://127.0.0.1:" + QByteArray::number(m_port) + "/cover/" +
           m_account.Name().toLatin1() + ".jpg";
}

ST_HTTPRESPONSE CDemoSite::RespondAccountPage() const {
    const auto page = m_account.PageAfter(QStringView());
    const QByteArray json =
        WriteMediaPage(m_account, page, m_account.HasItemsAfter(page), CoverAddress());
    return Page(200, kHtml, WriteAccountPage(m_account, json));
}

QByteArray CDemoSite::PictureBase() const {
    return m_pictureBase.isEmpty() ? "http://127.0.0.1:" + QByteArray::number(m_port)
                                   : m_pictureBase.toLatin1();
}

ST_HTTPRESPONSE CDemoSite::RespondApiProfile(const QByteArray& query) const {
    if (!IsAccount(QueryValue(query, u"username"_s).toLatin1())) {
        return ApiAnswer(404, kApiNotFound, m_apiDelayMs);
    }
    return ApiAnswer(200, WriteApiProfile(m_account), m_apiDelayMs);
}

ST_HTTPRESPONSE CDemoSite::RespondApiFeed(QByteArrayView userId, const QByteArray& query) const {
    if (userId != CDemoAccount::UserId()) {
        return ApiAnswer(404, kApiNotFound, m_apiDelayMs);
    }
    const QString maxId = QueryValue(query, u"max_id"_s);
    auto cached = m_feedPages.constFind(maxId);
    if (cached == m_feedPages.cend()) {
        if (m_feedPages.size() >= kMostCachedPages)
            m_feedPages.clear();
        const auto page = m_account.PageAfter(maxId);
        cached = m_feedPages.insert(
            maxId, WriteApiFeedPage(m_account, page, m_account.HasItemsAfter(page), PictureBase()));
    }
    return ApiAnswer(200, *cached, m_apiDelayMs);
}

ST_HTTPRESPONSE CDemoSite::RespondMediaPage(const QByteArray& query) const {
    const QUrlQuery fields(QString::fromLatin1(query));
    const QString maxId = fields.queryItemValue(u"max_id"_s, QUrl::FullyDecoded);
    auto cached = m_mediaPages.constFind(maxId);
    if (cached == m_mediaPages.cend()) {
        // Any text can come as max_id: the memory stays bounded.
        if (m_mediaPages.size() >= kMostCachedPages)
            m_mediaPages.clear();
        const auto page = m_account.PageAfter(maxId);
        cached = m_mediaPages.insert(
            maxId, WriteMediaPage(m_account, page, m_account.HasItemsAfter(page), CoverAddress()));
    }
    return Page(200, kJson, *cached);
}

ST_HTTPRESPONSE CDemoSite::RespondPicture(const QByteArray& path) {
    ST_PICTUREPATH picture;
    if (!ParsePicturePath(path, picture)) {
        return NotFound();
    }
    const ST_DEMOITEM* item = m_account.FindItem(picture.mediaId);
    // A wrong server tag means the address was mangled on the way: refuse it
    // as the real photo hosts would.
    if (item == nullptr || item->serverTag != picture.serverTag) {
        return NotFound();
    }
    return Picture(m_pictures.Picture(*item, picture.variant));
}
