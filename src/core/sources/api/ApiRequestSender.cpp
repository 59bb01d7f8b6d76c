#include "sources/api/ApiRequestSender.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/ListingPause.h"
#include "sources/api/ListingRunMemory.h"
#include "sources/api/RouteTexts.h"

#include <QDate>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

namespace {

// However the waits are configured, none lasts longer than this.
constexpr auto kLongestWait = std::chrono::milliseconds(std::chrono::hours(1));

qint64 Seconds(std::chrono::milliseconds wait) {
    return std::chrono::ceil<std::chrono::seconds>(wait).count();
}

} // namespace

std::chrono::milliseconds GrowingWait(std::chrono::milliseconds first, int waited) {
    std::chrono::milliseconds wait = first;
    for (int i = 0; i < waited && wait < kLongestWait; ++i)
        wait *= 2;
    return std::clamp(wait, std::chrono::milliseconds(0), kLongestWait);
}

CApiRequestSender::CApiRequestSender(ApiRequestFetch fetch, ApiStopCheck stop, ApiSleeper sleep,
                                     ApiStatusSink status, const ST_APIPACING& pacing,
                                     CListingRunMemory& memory)
    : fetch_(std::move(fetch)), stop_(std::move(stop)), sleep_(std::move(sleep)),
      status_(std::move(status)), pacing_(pacing), memory_(memory) {}

std::optional<ST_SENTREQUEST> CApiRequestSender::Send(const ST_APIREQUEST& request,
                                                      bool sessionSent, bool waitOutRateLimits,
                                                      ST_APILISTING& listing) const {
    int rateLimitWaits = 0;
    int serverRetries = 0;
    for (;;) {
        if (stop_()) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
        ST_SENTREQUEST sent;
        sent.answer = fetch_(request);
        ++listing.requests;
        if (!sent.answer.arrived && stop_()) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
        sent.kind = CApiAnswerClass::Classify(request.address, sent.answer, sessionSent);
        if (request.navigation && sent.kind == ApiAnswerKind::Ok)
            LearnFromPage(request, sent.answer.body);
        std::chrono::milliseconds wait{0};
        if (sent.kind == ApiAnswerKind::RateLimited && waitOutRateLimits &&
            rateLimitWaits < pacing_.rateLimitWaits) {
            wait = GrowingWait(pacing_.rateLimitFirstWait, rateLimitWaits++);
            ShowRateLimitWait(wait);
        } else if (sent.kind == ApiAnswerKind::ServerError &&
                   serverRetries < pacing_.serverErrorRetries) {
            wait = GrowingWait(pacing_.serverErrorFirstWait, serverRetries++);
            ShowStatus(tr("Instagram 服务器出错，%1秒后重试").arg(Seconds(wait)));
        } else {
            return sent;
        }
        if (!Sleep(wait)) {
            listing.end = ApiListingEnd::Stopped;
            return std::nullopt;
        }
    }
}

bool CApiRequestSender::EnsureHomePage(const ST_INSTAGRAMAPIALBUM& album, bool renew,
                                       ST_APILISTING& listing) const {
    if (renew) {
        if (memory_.tokensRenewed)
            return true;
        memory_.tokensRenewed = true;
    } else if (memory_.homeAsked) {
        return true;
    }
    memory_.homeAsked = true;
    const std::optional<ST_SENTREQUEST> sent =
        Send(HomePageRequest(album.apiBase), album.loggedIn, false, listing);
    if (!sent)
        return false;
    // The cookies it sets are kept by the fetch; the tokens are kept here.
    if (sent->kind == ApiAnswerKind::Ok)
        memory_.tokens = FindPageTokens(sent->answer.body);
    return true;
}

void CApiRequestSender::LearnFromPage(const ST_APIREQUEST& request, const QByteArray& page) const {
    const ST_PAGETOKENS found = FindPageTokens(page);
    for (auto [have, got] : {std::pair{&memory_.tokens.lsd, &found.lsd},
                             std::pair{&memory_.tokens.fbDtsg, &found.fbDtsg},
                             std::pair{&memory_.tokens.av, &found.av}})
        if (have->isEmpty())
            *have = *got;
    if (!scriptFetch_ || !memory_.queryIds)
        return;
    CQueryIds& ids = *memory_.queryIds;
    // Each script is read once a run, a few in all.
    const ScriptFetch once = [this, &ids](const QString& address, const QString& referer) {
        return ids.TakeScript(address) && !stop_() ? scriptFetch_(address, referer) : std::nullopt;
    };
    ids.Found(ScanQueryIds(page, request.address, scriptHosts_, AskedOperations(), once),
              QDate::currentDate());
}

bool CApiRequestSender::HomeRedirects(const ST_INSTAGRAMAPIALBUM& album,
                                      ST_APILISTING& listing) const {
    if (memory_.homeRedirects == 0) {
        const ST_APIREQUEST home = HomePageRequest(album.apiBase);
        const ST_APIRESPONSE answer = fetch_(home);
        ++listing.requests;
        const bool redirected = !answer.arrived || (answer.status >= 300 && answer.status < 400) ||
                                (!answer.finalAddress.isEmpty() &&
                                 QUrl(answer.finalAddress).path() != QUrl(home.address).path());
        memory_.homeRedirects = redirected ? 2 : 1;
    }
    return memory_.homeRedirects == 2;
}

bool CApiRequestSender::SkipsRefusedThisRun(const QString& route, QStringList& tried) const {
    const CListingRunMemory::ST_REFUSAL* refusal = memory_.EarlierRefusal(route);
    if (!refusal)
        return false;
    if (memory_.FirstSkip(route))
        ShowStatus(tr("“%1”本次运行中已被拒绝（%2），以后不再尝试")
                       .arg(ShownRouteText(route), refusal->answer));
    tried.append(TriedRouteText(route, tr("%1，本次运行中已被拒绝").arg(refusal->answer)));
    return true;
}

void CApiRequestSender::RememberRefusal(const QString& route, ApiAnswerKind kind,
                                        const QString& answer) const {
    memory_.RememberRefusal(route, kind, answer);
}

bool CApiRequestSender::PauseBetweenPages() const {
    const qint64 lowest =
        std::clamp<qint64>(pacing_.pageIntervalMin.count(), 0, qint64(kLongestWait.count()));
    const qint64 highest =
        std::clamp<qint64>(pacing_.pageIntervalMax.count(), lowest, qint64(kLongestWait.count()));
    const qint64 pause = QRandomGenerator::global()->bounded(lowest, highest + 1);
    return Sleep(std::chrono::milliseconds(pause));
}

bool CApiRequestSender::Sleep(std::chrono::milliseconds duration) const {
    if (sleep_)
        return sleep_(duration) && !stop_();
    return PauseUnless(duration, stop_);
}

void CApiRequestSender::ShowStatus(const QString& text) const {
    if (status_)
        status_(text);
}

void CApiRequestSender::ShowRateLimitWait(std::chrono::milliseconds wait) const {
    ShowStatus(tr("请求过于频繁，%1秒后重试").arg(Seconds(wait)));
}
