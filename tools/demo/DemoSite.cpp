/*
 * Chooses the answer to each parsed request of the demo server. Start has to succeed before
 * Respond is called, because it fixes the port, builds the host addresses and loads the answer
 * sets that Respond uses. Respond tries pictures and the cover first; after that a named service
 * answers everything else from its set, and without one the index, web API, account and media
 * pages are tried in turn. Whatever finds no match ends as a 404. Two things change between
 * requests, apart from the pictures kept by CDemoPictures: the cache of media pages and the
 * request counts for throttling.
 */
#include "DemoSite.h"

#include "MediaPageJson.h"
#include "PicturePaths.h"
#include "SiteHtml.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");
const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray kJpeg = QByteArrayLiteral("image/jpeg");
// Counts entries, not bytes.
constexpr qsizetype kMostCachedPages = 4096;

// For text answers, which are worth compressing; the sender still does so only for a client that
// accepts gzip.
ST_HTTPRESPONSE Page(int status, const QByteArray& contentType, QByteArray body) {
    ST_HTTPRESPONSE response;
    response.status = status;
    response.contentType = contentType;
    response.body = std::move(body);
    response.compressible = true;
    return response;
}

// Leaves compressible off, since JPEG data hardly shrinks any further. The status stays at its
// default of 200.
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
    // The size test keeps "/" itself from becoming empty. The result points into the caller's
    // bytes and must not outlive them.
    return path.size() > 1 && path.endsWith('/') ? path.chopped(1) : path;
}

ST_HTTPRESPONSE ApiAnswer(int status, QByteArray body, int delayMs) {
    ST_HTTPRESPONSE response = Page(status, kJson, std::move(body));
    response.delayMs = delayMs;
    return response;
}

// The path is passed apart from the request so that RespondFromSet can try a second spelling of
// it.
ST_SERVEDREQUEST AsApiRequest(const ST_HTTPREQUEST& request, QByteArray path) {
    return {request.method, std::move(path), request.query, request.headers, request.body};
}

// Content-Type, in any mix of capitals, moves to its own field; the other headers stay in a list,
// so a repeated name such as Set-Cookie survives. An empty body is not compressed, because even an
// empty gzip stream has a header and a trailer.
ST_HTTPRESPONSE AsResponse(const ST_SERVEDANSWER& answer, int delayMs) {
    ST_HTTPRESPONSE response;
    response.status = answer.status;
    response.body = answer.body;
    response.compressible = !answer.body.isEmpty();
    response.delayMs = delayMs;
    for (const auto& [name, value] : answer.headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            response.contentType = value;
        else
            response.headers.append({name, value});
    }
    return response;
}

// The number the site's alphabet spells with the short code.
QString CodeMediaId(const QByteArray& code) {
    static const QByteArray alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Reads the code as a base 64 number, highest digit first: "CB" gives 2 * 64 + 1 = 129. Each
    // character must be in the alphabet, as indexOf gives -1 for others. Ten characters fill 60
    // bits, so an eleven-character code fits only if it starts with A to P.
    quint64 id = 0;
    for (const char c : code)
        id = id * 64 + static_cast<quint64>(alphabet.indexOf(c));
    return QString::number(id);
}

} // namespace

CDemoSite::CDemoSite(const ST_DEMOOPTIONS& options)
    : m_account(options.account, options.pictures, options.pageSize, options.seed),
      m_pictures(options.seed, options.pictureKb, options.pictureKbMax),
      m_pictureBase(options.pictureBase), m_apiDelayMs(options.pageDelayMs),
      serviceName_(options.service), throttle_(options.throttle) {
    // The switch is just one more variant name to the answer set, put ahead of those from
    // --variant.
    if (options.refuseAll)
        variants_.append(u"refuse-all"_s);
    variants_.append(options.variants);
}

// The order counts: PictureBase reads m_port, and AccountValues needs the finished host_. The
// demo's own set is loaded even when a service is named. If it fails, the second load is skipped
// and error keeps the first message.
bool CDemoSite::Start(quint16 port, QString& error) {
    m_port = port;
    host_.serverBase = "http://127.0.0.1:" + QByteArray::number(port);
    host_.pictureBase = PictureBase();
    const CTemplateValues values = AccountValues(m_account, host_);
    webApi_ = CApiAnswerSet::Load(u"web-api"_s, values, error);
    if (webApi_ && !serviceName_.isEmpty())
        service_ = CApiAnswerSet::Load(serviceName_, values, error);
    return webApi_ && (serviceName_.isEmpty() || service_);
}

ST_HTTPRESPONSE CDemoSite::Respond(const ST_HTTPREQUEST& request) {
    // POST is let through only with a service, whose query forms use it; otherwise it gets 405.
    // HEAD takes the same way as GET, and the body is left out when the response is written.
    const bool post = request.method == "POST" && service_;
    if (request.method != "GET" && request.method != "HEAD" && !post) {
        return Page(405, kHtml, QByteArrayLiteral("Method Not Allowed\n"));
    }
    const QByteArrayView path = WithoutTrailingSlash(request.path);
    // The prefix is tested on the trimmed path, but the parser gets the path as it came.
    if (path.startsWith("/hphotos-")) {
        return RespondPicture(request.path);
    }
    // 7 and 4 are the lengths of "/cover/" and ".jpg". The two cannot overlap, so the cuts stay in
    // range; "/cover/.jpg" leaves an empty name.
    if (path.startsWith("/cover/") && path.endsWith(".jpg") &&
        IsAccount(path.sliced(7).chopped(4))) {
        return Picture(m_pictures.Cover());
    }
    if (service_) {
        return RespondFromSet(*service_, request).value_or(NotFound());
    }
    if (path == "/") {
        return Page(200, kHtml, WriteIndexPage(m_account, m_port));
    }
    if (path.startsWith("/api/")) {
        return RespondFromSet(*webApi_, request).value_or(NotFound());
    }

    // For "/kestrel_demo/media" rest is "kestrel_demo/media" and slash is 12, which leaves
    // "/media" as the remainder. Without a slash the whole rest is the account name.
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

ST_HTTPRESPONSE CDemoSite::RespondAccountPage() const {
    // The page carries the first media page inside it, written by the same WriteMediaPage as the
    // media answers, so both have one format.
    const auto page = m_account.PageAfter(QStringView());
    const QByteArray json =
        WriteMediaPage(AccountValues(m_account, host_), page, m_account.HasItemsAfter(page), host_);
    return Page(200, kHtml, WriteAccountPage(m_account, json));
}

QByteArray CDemoSite::PictureBase() const {
    return m_pictureBase.isEmpty() ? "http://127.0.0.1:" + QByteArray::number(m_port)
                                   : m_pictureBase.toLatin1();
}

// No value means the set has no answer for this request; the caller turns that into a 404.
std::optional<ST_HTTPRESPONSE> CDemoSite::RespondFromSet(const CApiAnswerSet& set,
                                                         const ST_HTTPREQUEST& request) {
    const auto lists = [this](const QString& kind, const QString& key) {
        return ListValues(kind, key);
    };
    // The service's paths end in a slash; the demo has always taken them without one too.
    std::optional<ST_SERVEDANSWER> answer =
        set.Answer(AsApiRequest(request, request.path), variants_, lists);
    if (!answer && !request.path.endsWith('/'))
        answer = set.Answer(AsApiRequest(request, request.path + '/'), variants_, lists);
    if (!answer)
        return std::nullopt;
    // The count goes up only for answers marked as throttled and while --throttle is on. With
    // --throttle 2 a route's first two requests count 1 and 2 and get 429; the third counts 3 and
    // gets the real answer. Counts are never reset, so each route refuses only at the start of a
    // run.
    if (answer->throttled && throttle_ > 0 && ++routeRequests_[answer->route] <= throttle_) {
        return ApiAnswer(429, ReadApiDataFile(u"common/rate-limited.json"_s), m_apiDelayMs);
    }
    return AsResponse(*answer, m_apiDelayMs);
}

// Supplies the lists an answer set asks for: kind selects the sort, key the place or post. No
// value means an unknown kind or a post that does not exist.
std::optional<CTemplateValues> CDemoSite::ListValues(const QString& kind,
                                                     const QString& key) const {
    if (kind == u"feed"_s) {
        const auto page = m_account.PageAfter(key);
        return PageValues(page, m_account.HasItemsAfter(page), host_);
    }
    if (kind == u"post"_s) {
        // By the short code, or by the media id a client reads from it.
        for (const ST_DEMOITEM& item : m_account.Items())
            if (const QByteArray code = ShortCode(item.mediaId);
                QString::fromLatin1(code) == key || CodeMediaId(code) == key)
                return PageValues(std::span(&item, 1), false, host_);
    }
    return std::nullopt;
}

ST_HTTPRESPONSE CDemoSite::RespondMediaPage(const QByteArray& query) const {
    const QUrlQuery fields(QString::fromLatin1(query));
    const QString maxId = fields.queryItemValue(u"max_id"_s, QUrl::FullyDecoded);
    // A request without max_id looks up the empty text, so the first page has an entry of its own.
    // The cached JSON contains addresses from host_, so Start must have run before.
    auto cached = m_mediaPages.constFind(maxId);
    if (cached == m_mediaPages.cend()) {
        // Any text can come as max_id: the memory stays bounded.
        if (m_mediaPages.size() >= kMostCachedPages)
            m_mediaPages.clear();
        // Clearing the cache costs only the work of writing pages again. It also ends the old
        // iterator, which is why cached is set anew from insert.
        const auto page = m_account.PageAfter(maxId);
        cached = m_mediaPages.insert(maxId, WriteMediaPage(AccountValues(m_account, host_), page,
                                                           m_account.HasItemsAfter(page), host_));
    }
    return Page(200, kJson, *cached);
}

ST_HTTPRESPONSE CDemoSite::RespondPicture(const QByteArray& path) {
    ST_PICTUREPATH picture;
    if (!ParsePicturePath(path, picture)) {
        return NotFound();
    }
    // An unknown id gives a null pointer, so that test must come before the server tag is read.
    const ST_DEMOITEM* item = m_account.FindItem(picture.mediaId);
    // A wrong server tag means the address was mangled on the way: refuse it
    // as the real photo hosts would.
    if (item == nullptr || item->serverTag != picture.serverTag) {
        return NotFound();
    }
    return Picture(m_pictures.Picture(*item, picture.variant));
}
