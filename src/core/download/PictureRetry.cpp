/*
 * Decides from a failed request whether the picture gets another try and how long to wait first.
 * PictureRetryPause checks the try count and the kind of failure, then takes the longer of the
 * fixed pause and the server's Retry-After.
 */
#include "download/PictureRetry.h"

#include "net/ResponseHead.h"

#include <QLocale>

#include <curl/curl.h>

#include <algorithm>
#include <array>

namespace {

// Indexed by tries done minus one: 1 s after the first, 3 s after the second. Raising
// kPictureTries without adding a value here would leave a pause of 0.
constexpr std::array<qint64, kPictureTries - 1> kPauseSec{1, 3};

bool IsPassingStatus(int status) {
    return status >= 500 || status == 429 || status == 408;
}

bool IsPassingNetworkFailure(const CURLSource2& source) {
    if (source.TimedOut())
        return true;
    switch (source.CurlCode()) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return true;
    default:
        return false;
    }
}

bool MayPass(const CURLSource2& source) {
    switch (source.Failure()) {
    case RequestFailure::TooSlow:
        return true;
    case RequestFailure::Incomplete:
        // A part of the file the server chose to send comes again the same way.
        return source.LastStatus() != 206;
    case RequestFailure::Other:
        // A status from 300 up settles the matter by itself. Below that, including 0 for no
        // response, the curl code decides.
        if (source.LastStatus() >= 300)
            return IsPassingStatus(source.LastStatus());
        return IsPassingNetworkFailure(source);
    default:
        return false;
    }
}

} // namespace

std::optional<qint64> RetryAfterSeconds(const QByteArray& value, const QDateTime& now) {
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // More than nine digits are capped instead of converted, so a huge value cannot overflow; the
    // cap is still far beyond the longest wait accepted.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return text.size() > 9 ? qint64(999999999) : text.toLongLong();
    // "Wed, 21 Oct 2015 07:28:00 GMT"
    QString date = QString::fromLatin1(text);
    date.remove(QStringLiteral(" GMT"));
    const QDateTime local =
        QLocale::c().toDateTime(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"));
    if (!local.isValid())
        return std::nullopt;
    // The parsed fields carry no zone, so they are relabelled as UTC; read as local time, the wait
    // would be off by the zone's offset.
    const QDateTime when(local.date(), local.time(), Qt::UTC);
    // A date already past asks for no wait: 0, not a negative number.
    return std::max<qint64>(0, now.secsTo(when));
}

std::optional<std::chrono::milliseconds> PictureRetryPause(const CURLSource2& source, int triesDone,
                                                           const ST_TRANSFERLIMITS& limits) {
    // Also keeps the index into kPauseSec within its bounds.
    if (triesDone < 1 || triesDone >= kPictureTries || !MayPass(source))
        return std::nullopt;
    qint64 seconds = kPauseSec[std::size_t(triesDone - 1)];
    const QByteArray retryAfter =
        source.LastStatus() != 0 ? HeaderValueOf(source.ResponseHeaders().toLatin1(), "Retry-After")
                                 : QByteArray();
    if (const std::optional<qint64> asked =
            RetryAfterSeconds(retryAfter, QDateTime::currentDateTimeUtc())) {
        if (*asked > kLongestRetryAfterSec)
            return std::nullopt;
        // The server can lengthen the pause but not shorten it: after the second try, a
        // Retry-After of 2 still gives 3, and one of 20 gives 20.
        seconds = std::max(seconds, *asked);
    }
    return std::chrono::milliseconds(seconds * limits.pauseMsPerSecond);
}
