/*
 * Runs the exchange in two steps: a first request to a server yields further addresses, and a
 * request to one of those yields the items and source names. FetchConfig walks the servers,
 * TryServer the further addresses of one server, and TryFurtherAddress makes the second request;
 * the first success ends both loops. All requests of a run share one request record and one source
 * object, so they must go out one after another.
 */
#include "remote/ServerInfo.h"

#include "net/FetchURL.h"
#include "net/URLSource2.h"
#include "remote/ConfigExchange.h"
#include "remote/ConfigServerList.h"
#include "util/StringCtrl.h"

using namespace Qt::StringLiterals;

namespace {
constexpr std::uint32_t kRequestTimeoutMs = 20000;
constexpr unsigned kFetchFlags = 0;
constexpr unsigned kBodyTextFlags = TEXT_INFLATE | TEXT_UTF8;

bool IsAborted(const std::atomic<bool>* abort) {
    return abort && abort->load(std::memory_order_relaxed);
}

// The answer of the request, or nothing when none arrived.
bool FetchAnswer(const QString& address, ST_URLREQUEST& request, CURLSource2& source,
                 QString& answer) {
    // Only the address changes between requests; headers, timeout and cancel flag stay as
    // FetchConfig set them.
    request.address = address;
    if (!FetchURL(request, source, kFetchFlags))
        return false;
    source.GetBodyText(answer, kBodyTextFlags);
    return true;
}
} // namespace

ServerInfo::ServerInfo(const ExtendedSettings& settings)
    : m_serverList(BuildConfigServerList(settings)) {}

QString ServerInfo::GetItem(int index) const {
    if (index < 0 || index >= m_items.size())
        return {};
    return m_items.at(index);
}

void ServerInfo::FetchConfig(QStringList& sourceNames, const std::atomic<bool>* abort) {
    m_items.clear();
    m_sourceNames.clear();
    sourceNames.clear();
    if (m_serverList.isEmpty())
        return;
    const QString requestName = ConfigRequestName();
    ST_URLREQUEST request(QString(), QString(), kRequestTimeoutMs);
    request.headers = u"Accept-Encoding: gzip, deflate\r\nReferer: ."_s;
    request.cancel = abort;
    CURLSource2 source;
    for (qsizetype i = 0; i < m_serverList.size() && !IsAborted(abort); ++i) {
        // Set before the try, so a server that fails, or an empty entry, still counts: when the
        // second of three delivers, this is 2.
        m_serverNumber = static_cast<int>(i + 1);
        if (TryServer(m_serverList.at(i), requestName, request, source)) {
            sourceNames = m_sourceNames;
            return;
        }
    }
}

bool ServerInfo::TryServer(const QString& server, const QString& requestName,
                           ST_URLREQUEST& request, CURLSource2& source) {
    // An entry whose host lookup failed is empty: nothing to ask.
    if (server.isEmpty())
        return false;
    QString answer;
    if (!FetchAnswer(FirstRequestAddress(server, RandomText()), request, source, answer))
        return false;
    const QStringList furtherAddresses = ReadFurtherAddresses(answer);
    for (qsizetype i = 0; i < furtherAddresses.size(); ++i) {
        if (request.IsCancelled())
            return false;
        m_entryNumber = static_cast<int>(i + 1);
        if (TryFurtherAddress(furtherAddresses.at(i), requestName, request, source))
            return true;
    }
    return false;
}

bool ServerInfo::TryFurtherAddress(const QString& further, const QString& requestName,
                                   ST_URLREQUEST& request, CURLSource2& source) {
    // A blank position is passed over but keeps its number, which TryServer has already set: with
    // the texts "" and "a", the second is entry 2.
    if (further.trimmed().isEmpty())
        return false;
    QString answer;
    const QString address = FurtherRequestAddress(further, requestName, RandomText());
    // The answer is parsed only when one arrived. A refused answer leaves both members as they
    // were, so they stay empty until a try succeeds.
    return FetchAnswer(address, request, source, answer) &&
           ReadConfiguration(answer, m_items, m_sourceNames);
}
