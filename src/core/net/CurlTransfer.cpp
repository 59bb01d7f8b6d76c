#include "net/CurlTransfer.h"

#include "net/BodyCuts.h"
#include "net/BrowserIdentity.h"
#include "net/CookieJar.h"
#include "net/CurlGlobal.h"
#include "net/CurlThreadMulti.h"
#include "net/MediaSignature.h"
#include "net/PageLimits.h"
#include "net/SharedTrustStore.h"
#include "net/WebOrigin.h"

#include "util/FileHelpers.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {
constexpr long kMaxRedirects = 10;
constexpr long kReceiveBufferSize = 102400;
constexpr qsizetype kUploadChunk = 1024;
// How often a waiting transfer looks at its time-outs and its cancel flag.
constexpr long kPollSliceMs = 50;
// A transfer under the speed floor for this long fails as too slow.
constexpr long kLowSpeedWindowSec = 30;
// However it trickles, a page in memory ends after this long.
constexpr std::uint32_t kPageCeilingSec = 120;
// How much a file body grows between two looks at the disk's free space.
constexpr qint64 kSpaceCheckBytes = qint64(8) * 1024 * 1024;

bool IsMethodToken(const QByteArray& verb) {
    if (verb.isEmpty())
        return false;
    return std::all_of(verb.cbegin(), verb.cend(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
    });
}

// Appends a copy of line; on failure (no memory) the list stays as it was.
curl_slist* AppendLine(curl_slist* list, const char* line) {
    curl_slist* longer = curl_slist_append(list, line);
    return longer ? longer : list;
}

QString CookiePath(const QUrl& url) {
    const QString path = url.path(QUrl::FullyEncoded);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

// The header lines of block appended to list, one list item each. A lone CR
// or LF also ends a line, so no line can smuggle another header in.
curl_slist* AppendHeaderLines(curl_slist* list, const QString& block) {
    const QByteArray bytes = block.toUtf8();
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        QByteArray line = bytes.mid(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        // libcurl reads "Name:" as "do not send Name"; "Name;" sends it empty, as written.
        if (line.endsWith(':'))
            line.back() = ';';
        list = AppendLine(list, line.constData());
    }
    return list;
}
} // namespace

CCurlTransfer::CCurlTransfer(const ST_URLREQUEST& request, QByteArray& body)
    : m_request(request), m_body(body) {}

CCurlTransfer::~CCurlTransfer() {
    // Removing a finished transfer hands its connection back to the thread's
    // cache; an unfinished one (stopped, refused, timed out) is closed.
    if (m_inMulti)
        curl_multi_remove_handle(m_multi, m_easy.get());
    m_easy.reset();
    m_headerList.reset();
}

ST_TRANSFERRESULT CCurlTransfer::Run() {
    ST_TRANSFERRESULT result;
    const std::uint32_t ceiling = m_request.totalTimeSec != 0      ? m_request.totalTimeSec
                                  : m_request.outputFile.isEmpty() ? kPageCeilingSec
                                                                   : 0;
    if (ceiling != 0)
        m_deadline = Clock::now() + std::chrono::seconds(ceiling);
    if (!Configure())
        return result;
    bool ok = Drive();
    while (ok && !m_redirectTo.isEmpty() && !m_refused && !m_cancelled)
        ok = FollowRedirect() && Drive();
    char* effective = nullptr;
    if (curl_easy_getinfo(m_easy.get(), CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK &&
        effective)
        result.finalAddress = QByteArray(effective);
    ok = ok && !m_refused && !m_cancelled;
    if (ok && !m_headJudged)
        ok = JudgeHead();
    if (ok && m_inflater && !m_inflater->Ended())
        ok = Refuse(RequestFailure::Encoding); // the compressed body broke off
    if (ok && m_judgingMedia)
        ok = JudgeMedia(); // a body shorter than a signature
    if (ok && m_file && m_bodyBytes < ContentLengthOf(QString::fromLatin1(m_head.Block())))
        ok = Refuse(RequestFailure::Incomplete);
    if (ok) {
        const qint64 size = m_file ? m_file->Size() : m_body.size();
        if (BelowMinimum(size) || ExceedsMaximum(size))
            ok = Refuse(RequestFailure::OutsideSizeLimits);
    }
    if (ok && m_file)
        ok = m_file->Commit() || Refuse(RequestFailure::FileWrite);
    m_file.reset(); // removes the temporary file unless committed
    result.ok = ok;
    result.failure = ok ? RequestFailure::None : m_failure;
    result.headersRead = m_head.Any();
    result.headerBlock = m_head.Block();
    result.bodyBytes = m_bodyBytes;
    result.curlCode = int(m_code);
    result.timedOut = m_timedOut;
    result.errorText = QByteArray(m_errorText);
    long verifyResult = 0;
    if (curl_easy_getinfo(m_easy.get(), CURLINFO_SSL_VERIFYRESULT, &verifyResult) != CURLE_OK)
        verifyResult = 0;
    result.certificate = CertificateProblemOf(int(m_code), verifyResult, m_errorText);
    result.refusedRedirect = m_refusedRedirect;
    return result;
}

bool CCurlTransfer::Configure() {
    const QUrl url(m_request.address, QUrl::TolerantMode);
    if (!IsWebUrl(url))
        return false;
    if (!IsMethodToken(m_request.verb.toLatin1()))
        return false;
    EnsureCurlReady();
    m_easy.reset(curl_easy_init());
    m_multi = ThisThreadsMulti();
    if (!m_easy || !m_multi)
        return false;
    m_firstUrl = url;
    m_hopUrl = url;
    CURL* handle = m_easy.get();
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    UseSharedTrustStore(handle);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kBrowserUserAgent);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(m_request.stepTimeout));
    // The inactivity bounds below miss a server that sends a byte now and
    // then for ever; the speed floor ends that too.
    const long lowSpeedSec =
        m_request.lowSpeedTimeSec != 0 ? long(m_request.lowSpeedTimeSec) : kLowSpeedWindowSec;
    const long floor = m_request.lowSpeedBytesPerSec != 0 ? long(m_request.lowSpeedBytesPerSec)
                                                          : long(kDefaultSpeedFloor);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, floor);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, lowSpeedSec);
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CCurlTransfer::OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CCurlTransfer::OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &CCurlTransfer::OnConnected);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CCurlTransfer::OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    ConfigureMethod();
    ConfigureHop();
    return true;
}

void CCurlTransfer::ConfigureMethod() {
    CURL* handle = m_easy.get();
    const QByteArray verb = m_request.verb.toLatin1();
    if (m_request.postData || verb == "POST") {
        m_posting = true;
        m_upload = m_request.postData.value_or(QByteArray());
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_upload.size()));
        curl_easy_setopt(handle, CURLOPT_READFUNCTION, &CCurlTransfer::OnUpload);
        curl_easy_setopt(handle, CURLOPT_READDATA, this);
        curl_easy_setopt(handle, CURLOPT_SEEKFUNCTION, &CCurlTransfer::OnUploadSeek);
        curl_easy_setopt(handle, CURLOPT_SEEKDATA, this);
        if (verb != "POST")
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, verb.constData());
    } else if (verb == "HEAD") {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else if (verb != "GET") {
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, verb.constData());
    }
}

void CCurlTransfer::ConfigureHop() {
    CURL* handle = m_easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, m_hopUrl.toEncoded().constData());
    // HTTP/2 where browsers use it; plain http keeps HTTP/1.1, and with it
    // header names as the server writes them.
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION,
                     IsHttps(m_hopUrl) ? long(CURL_HTTP_VERSION_2TLS)
                                       : long(CURL_HTTP_VERSION_1_1));
    curl_slist* list = AppendHeaderLines(nullptr, m_request.headers);
    // On https a browser sends its client hints, which must agree with the
    // User-Agent: only ours, not one the caller wrote itself.
    if (IsHttps(m_hopUrl) && !m_request.headers.contains(u"user-agent:", Qt::CaseInsensitive) &&
        !m_request.headers.contains(u"sec-ch-ua", Qt::CaseInsensitive))
        list = AppendHeaderLines(list, ClientHintHeaders());
    if (m_posting) // the body goes at once, without waiting for a "100 Continue"
        list = AppendLine(list, "Expect:");
    const QByteArray cookies = m_request.sendCookies
                                   ? CCookieJar::Instance().HeaderFor(
                                         m_hopUrl.host(), CookiePath(m_hopUrl), IsHttps(m_hopUrl))
                                   : QByteArray();
    if (!cookies.isEmpty())
        list = AppendLine(list, QByteArray("Cookie: " + cookies).constData());
    m_headerList.reset(list);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, m_headerList.get());
}

void CCurlTransfer::ResetHop() {
    m_head = CResponseHead();
    m_body.clear();
    m_bodyBytes = 0;
    m_redirectBodyBytes = 0;
    m_headJudged = false;
    m_streamCut = false;
    m_endCutReached = false;
    m_receiving = false;
    m_uploadPos = 0;
}

bool CCurlTransfer::FollowRedirect() {
    // As browsers do: 303 turns any request into a GET, 301 and 302 a POST.
    const int status = m_head.Status();
    if (m_posting && (status == 301 || status == 302 || status == 303)) {
        m_posting = false;
        m_upload.clear();
        curl_easy_setopt(m_easy.get(), CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(m_easy.get(), CURLOPT_CUSTOMREQUEST, nullptr);
    }
    m_hopUrl = m_redirectTo;
    m_redirectTo = QUrl();
    ++m_hops;
    ResetHop();
    ConfigureHop();
    return true;
}

bool CCurlTransfer::OnRedirectHead() {
    const QUrl target =
        m_hopUrl.resolved(QUrl::fromEncoded(m_head.HeaderValue("Location"), QUrl::TolerantMode));
    // file://, ftp:// and the like are never followed, nor read as an answer.
    if (!IsWebUrl(target)) {
        m_refusedRedirect = target.toString();
        return Refuse(RequestFailure::BadRedirect);
    }
    // Tokens and cookies meant for this origin are not sent elsewhere: the
    // redirect itself is then the answer (a file refuses it).
    if (!SameOrigin(m_firstUrl, target) && CarriesSecrets(m_request.headers))
        return JudgeHead();
    if (m_hops >= kMaxRedirects)
        return Refuse(RequestFailure::Other);
    m_redirectTo = target;
    m_receiving = true; // the redirect's own body, read and dropped
    return true;
}

bool CCurlTransfer::Drive() {
    if (m_inMulti) { // the previous hop's
        curl_multi_remove_handle(m_multi, m_easy.get());
        m_inMulti = false;
    }
    if (curl_multi_add_handle(m_multi, m_easy.get()) != CURLM_OK)
        return false;
    m_inMulti = true;
    Touch();
    for (;;) {
        int running = 0;
        if (curl_multi_perform(m_multi, &running) != CURLM_OK)
            return false;
        if (running == 0)
            break;
        if (m_request.IsCancelled()) {
            m_cancelled = true;
            return false;
        }
        if (m_deadline && Clock::now() >= *m_deadline)
            return Refuse(RequestFailure::TooSlow);
        const long left = MillisecondsLeft();
        if (left <= 0) {
            m_timedOut = true;
            return false;
        }
        curl_multi_poll(m_multi, nullptr, 0, int(std::min(left, kPollSliceMs)), nullptr);
    }
    CURLcode code = CURLE_FAILED_INIT;
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy.get())
            code = message->data.result;
    }
    // A connect time-out has the same code; only the text tells them apart.
    if (code == CURLE_OPERATION_TIMEDOUT && !m_refused &&
        QByteArrayView(m_errorText).startsWith("Operation too slow"))
        m_failure = RequestFailure::TooSlow;
    if (code == CURLE_PARTIAL_FILE && !m_request.outputFile.isEmpty())
        Refuse(RequestFailure::Incomplete);
    m_code = code;
    // A redirect's body may be cut short: it is dropped anyway.
    const bool cutOnPurpose = m_endCutReached || !m_redirectTo.isEmpty();
    return code == CURLE_OK || (code == CURLE_WRITE_ERROR && cutOnPurpose);
}

long CCurlTransfer::MillisecondsLeft() const {
    const std::uint32_t bound = m_receiving ? m_request.readTimeout : m_request.stepTimeout;
    const auto idle =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_lastActivity);
    return long(bound) - long(idle.count());
}

bool CCurlTransfer::ExceedsMaximum(qint64 size) const {
    return m_request.maxSizeKB != 0 && size > qint64(m_request.maxSizeKB) * 1024;
}

bool CCurlTransfer::BelowMinimum(qint64 size) const {
    return size < qint64(m_request.minSizeKB) * 1024;
}

// With caps by kind, the body's first bytes decide; until they came, only
// the largest cap holds, so a video served as a picture type (or without a
// type) is not refused for its announced length before it could show itself.
qint64 CCurlTransfer::Cap() const {
    const ST_URLREQUEST& r = m_request;
    if (r.pictureCapBytes <= 0 && r.videoCapBytes <= 0)
        return r.sizeCapBytes;
    if (!m_kindDecided)
        return std::max({r.sizeCapBytes, r.pictureCapBytes, r.videoCapBytes});
    if (m_kind == MediaKind::Video && r.videoCapBytes > 0)
        return r.videoCapBytes;
    if (m_kind == MediaKind::Picture && r.pictureCapBytes > 0)
        return r.pictureCapBytes;
    return r.sizeCapBytes;
}

bool CCurlTransfer::ExceedsCap(qint64 size) const {
    const qint64 cap = Cap();
    return cap > 0 && size > cap;
}

bool CCurlTransfer::RefuseOverCap() {
    if (m_kindDecided && m_kind == MediaKind::Video && m_request.videoCapBytes > 0)
        return Refuse(RequestFailure::VideoCap);
    if (m_kindDecided && m_kind == MediaKind::Picture && m_request.pictureCapBytes > 0)
        return Refuse(RequestFailure::PictureCap);
    return Refuse(RequestFailure::SizeCap);
}

// The bytes win over the Content-Type; a body that shows neither kind keeps
// the type's word.
bool CCurlTransfer::TakeSignature(const char* data, qsizetype size) {
    m_signatureHead.append(data, std::min(size, kMediaSignatureBytes - m_signatureHead.size()));
    if (m_signatureHead.size() < kMediaSignatureBytes)
        return true;
    const MediaKind shown = MediaKindOfSignature(m_signatureHead);
    m_kind = shown != MediaKind::Unknown ? shown : m_kind;
    m_kindDecided = true;
    return m_announced < 0 || !ExceedsCap(m_announced) || RefuseOverCap();
}

bool CCurlTransfer::Refuse(RequestFailure why) {
    if (!m_refused)
        m_failure = why;
    m_refused = true;
    return false;
}

bool CCurlTransfer::JudgeHead() {
    m_headJudged = true;
    // A reason given on the way is kept.
    return AcceptHead() || Refuse(RequestFailure::Other);
}

bool CCurlTransfer::AcceptHead() {
    const QString headers = QString::fromLatin1(m_head.Block());
    const bool gzip = headers.contains(u"gzip");
    m_streamCut = !gzip && m_request.outputFile.isEmpty() &&
                  !(m_request.beginCut.isEmpty() && m_request.endCut.isEmpty());
    // An error page or a redirect not followed never becomes a picture file.
    if (!m_request.outputFile.isEmpty() && m_head.Status() >= 300)
        return false;
    if (!m_request.outputFile.isEmpty() && !IsWholeBody())
        return Refuse(RequestFailure::Incomplete);
    const qint64 announced = ContentLengthOf(headers);
    if (m_request.outputFile.isEmpty() && announced > kMaxPageBytes)
        return Refuse(RequestFailure::PageTooLarge);
    if (announced >= 0 && (BelowMinimum(announced) || ExceedsMaximum(announced)))
        return Refuse(RequestFailure::OutsideSizeLimits);
    if (m_request.outputFile.isEmpty())
        return true;
    m_kind = MediaKindOfContentType(m_head.HeaderValue("Content-Type"));
    m_announced = announced;
    // With caps by kind, the announced length waits for the first bytes
    // (TakeSignature), so that the refusal names the kind they show.
    const bool bytesDecide = m_request.pictureCapBytes > 0 || m_request.videoCapBytes > 0;
    if (announced >= 0 && !bytesDecide && ExceedsCap(announced))
        return RefuseOverCap();
    return StartFile();
}

bool CCurlTransfer::IsWholeBody() const {
    // A part of the file is only an answer to a request that asked for one.
    const bool rangeAsked = m_request.headers.contains(u"Range:", Qt::CaseInsensitive);
    if (!rangeAsked && (m_head.Status() == 206 || !m_head.HeaderValue("Content-Range").isEmpty()))
        return false;
    // Two lengths leave it open which one the body follows.
    return !m_head.HasConflictingLengths();
}

bool CCurlTransfer::StartFile() {
    // A file holds the body as meant, never its transfer encoding.
    const QByteArray encoding = m_head.HeaderValue("Content-Encoding").toLower();
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
        m_inflater.emplace();
    else if (!encoding.isEmpty() && encoding != "identity")
        return Refuse(RequestFailure::Encoding);
    m_judgingMedia = m_request.mediaOnly && IsTextContentType(m_head.HeaderValue("Content-Type"));
    m_fileFolder = QFileInfo(m_request.outputFile).absolutePath();
    if (m_request.diskFloorBytes > 0) {
        const qint64 announced = ContentLengthOf(QString::fromLatin1(m_head.Block()));
        const qint64 free = FreeDiskBytes(m_fileFolder);
        if (free >= 0 && free - std::max<qint64>(announced, 0) < m_request.diskFloorBytes)
            return Refuse(RequestFailure::LowDiskSpace);
        m_nextSpaceCheck = kSpaceCheckBytes;
    }
    m_file.emplace(m_request.outputFile);
    if (m_request.placeFile)
        m_file->SetPlacer(m_request.placeFile);
    return m_file->Open() || Refuse(RequestFailure::FileWrite);
}

bool CCurlTransfer::JudgeMedia() {
    m_judgingMedia = false;
    return IsMediaSignature(m_mediaHead) || Refuse(RequestFailure::NotMedia);
}

bool CCurlTransfer::WriteFile(const char* data, qsizetype size) {
    if (!m_file->Write(data, size))
        return Refuse(RequestFailure::FileWrite); // a full or read-only disk
    const qint64 written = m_file->Size();
    if (ExceedsMaximum(written))
        return Refuse(RequestFailure::OutsideSizeLimits);
    if (!m_kindDecided && !TakeSignature(data, size))
        return false;
    if (ExceedsCap(written))
        return RefuseOverCap();
    if (m_judgingMedia) {
        m_mediaHead.append(data, std::min(size, kMediaSignatureBytes - m_mediaHead.size()));
        if (m_mediaHead.size() >= kMediaSignatureBytes && !JudgeMedia())
            return false;
    }
    if (m_request.diskFloorBytes > 0 && written >= m_nextSpaceCheck) {
        m_nextSpaceCheck = written + kSpaceCheckBytes;
        const qint64 free = FreeDiskBytes(m_fileFolder);
        if (free >= 0 && free < m_request.diskFloorBytes)
            return Refuse(RequestFailure::LowDiskSpace);
    }
    return true;
}

size_t CCurlTransfer::TakeBody(const char* data, size_t size) {
    constexpr size_t kStop = 0; // any count other than size ends the transfer
    if (m_request.IsCancelled()) {
        m_cancelled = true;
        return kStop;
    }
    Touch();
    if (!m_redirectTo.isEmpty()) {
        m_redirectBodyBytes += qint64(size);
        return m_redirectBodyBytes > kMaxPageBytes ? kStop : size;
    }
    if (!m_headJudged && !JudgeHead())
        return kStop;
    m_bodyBytes += qint64(size);
    return m_file ? TakeFileBody(data, size) : TakePageBody(data, size);
}

size_t CCurlTransfer::TakeFileBody(const char* data, size_t size) {
    constexpr size_t kStop = 0;
    if (!m_inflater)
        return WriteFile(data, qsizetype(size)) ? size : kStop;
    const bool fed = m_inflater->Feed(
        data, qsizetype(size), [this](const char* out, qsizetype n) { return WriteFile(out, n); });
    if (!fed) {
        Refuse(RequestFailure::Encoding); // keeps the sink's reason when it refused
        return kStop;
    }
    return size;
}

size_t CCurlTransfer::TakePageBody(const char* data, size_t size) {
    constexpr size_t kStop = 0;
    // Whatever the cuts keep, a page never costs more than this on the wire.
    if (m_bodyBytes > kMaxPageBytes) {
        Refuse(RequestFailure::PageTooLarge);
        return kStop;
    }
    m_body.append(data, qsizetype(size));
    if (m_streamCut &&
        ApplyBodyCuts(m_body, qsizetype(size), m_request.beginCut, m_request.endCut)) {
        m_endCutReached = true;
        return kStop;
    }
    if (ExceedsMaximum(m_body.size())) {
        Refuse(RequestFailure::OutsideSizeLimits);
        return kStop;
    }
    return size;
}

size_t CCurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CCurlTransfer*>(self);
    const size_t length = size * count;
    transfer.Touch();
    if (transfer.m_headJudged || !transfer.m_redirectTo.isEmpty())
        return length; // trailers after a chunked body
    const QByteArrayView line(data, qsizetype(length));
    constexpr QByteArrayView kSetCookie("set-cookie:");
    if (line.size() > kSetCookie.size() &&
        line.first(kSetCookie.size()).compare(kSetCookie, Qt::CaseInsensitive) == 0)
        CCookieJar::Instance().StoreSetCookie(line.sliced(kSetCookie.size()).trimmed(),
                                              transfer.m_hopUrl.host(),
                                              CookiePath(transfer.m_hopUrl));
    switch (transfer.m_head.AddLine(line)) {
    case CResponseHead::LineEffect::Header:
        transfer.m_receiving = true;
        break;
    case CResponseHead::LineEffect::EndOfInterim:
        transfer.m_receiving = false; // the next answer is still to come
        if (transfer.m_head.Status() >= 300 && !transfer.OnRedirectHead())
            return 0;
        break;
    case CResponseHead::LineEffect::EndOfFinal:
        // Limits and status are judged before any body byte is read.
        transfer.m_receiving = true;
        if (!transfer.JudgeHead())
            return 0;
        break;
    }
    return length;
}

size_t CCurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    return static_cast<CCurlTransfer*>(self)->TakeBody(data, size * count);
}

size_t CCurlTransfer::OnUpload(char* buffer, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CCurlTransfer*>(self);
    const qsizetype chunk = std::min(
        {qsizetype(size * count), kUploadChunk, transfer.m_upload.size() - transfer.m_uploadPos});
    std::memcpy(buffer, transfer.m_upload.constData() + transfer.m_uploadPos, size_t(chunk));
    transfer.m_uploadPos += chunk;
    transfer.Touch();
    return size_t(chunk);
}

int CCurlTransfer::OnUploadSeek(void* self, curl_off_t offset, int origin) {
    auto& transfer = *static_cast<CCurlTransfer*>(self);
    if (origin != SEEK_SET || offset < 0 || offset > transfer.m_upload.size())
        return CURL_SEEKFUNC_CANTSEEK;
    transfer.m_uploadPos = qsizetype(offset);
    return CURL_SEEKFUNC_OK;
}

int CCurlTransfer::OnConnected(void* self, char*, char*, int, int) {
    auto& transfer = *static_cast<CCurlTransfer*>(self);
    transfer.Touch();
    transfer.m_receiving = false;
    return CURL_PREREQFUNC_OK;
}

int CCurlTransfer::OnProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t,
                              curl_off_t uploaded) {
    auto& transfer = *static_cast<CCurlTransfer*>(self);
    if (downloaded != transfer.m_lastDownloaded || uploaded != transfer.m_lastUploaded) {
        transfer.m_lastDownloaded = downloaded;
        transfer.m_lastUploaded = uploaded;
        transfer.Touch();
    }
    if (!transfer.m_request.IsCancelled())
        return 0;
    transfer.m_cancelled = true;
    return 1;
}
