#include "app/ServiceCheck.h"

#include "app/InstagramListing.h"
#include "sources/AccountIdCache.h"
#include "sources/InstagramAccount.h"
#include "sources/api/InstagramApiFetch.h"
#include "sources/api/ScriptFetch.h"

#include <algorithm>

using namespace Qt::StringLiterals;

CServiceCheck::CServiceCheck(ExtendedSettings extended, const std::atomic<bool>* abort)
    : extended_(std::move(extended)), abort_(abort) {}

QString CServiceCheck::AskedApiBase(const ExtendedSettings& extended) {
    const ExtendedSettings defaults;
    if (extended.instagramApiAddress != defaults.instagramApiAddress ||
        extended.instagramWebHost == defaults.instagramWebHost)
        return extended.instagramApiAddress;
    // Addresses on the web host are read as http:// ones, as the album rows are.
    return u"http://"_s + extended.instagramWebHost;
}

QList<ST_ROUTEPROBE> CServiceCheck::Run(const QString& address,
                                        const CServiceProbe::RowSink& rowDone) const {
    ST_INSTAGRAMAPIALBUM album;
    // The account of an address on the web host is found whatever that host
    // is called; any other text is cut as the list job cuts it.
    album.accountName = InstagramAccountOfAddress(address, extended_.instagramWebHost);
    if (album.accountName.isEmpty())
        album.accountName =
            address.contains(u'/') ? CutInstagramAccountName(address.trimmed()) : address.trimmed();
    album.albumName = album.accountName;
    TakeApiSettings(extended_, album);
    album.apiBase = AskedApiBase(extended_);
    album.loggedIn = HasInstagramSession(album.apiBase);
    const std::atomic<bool>* abort = abort_;
    CInstagramApiReader reader(
        MakeInstagramApiFetch(abort), [](const QString&, const QString&) {},
        [abort] { return abort && abort->load(); });
    reader.SetPacing(ApiPacingFrom(extended_));
    reader.SetScriptFetch(MakeScriptFetch(abort));
    const QString apiBase = album.apiBase;
    reader.SetCsrfCheck([apiBase] { return HasCsrfToken(apiBase); });
    return reader.ProbeRoutes(album, rowDone);
}

QString CServiceCheck::FormatTable(const QList<ST_ROUTEPROBE>& rows) {
    QString text;
    for (const ST_ROUTEPROBE& row : rows) {
        text += u"%1\t%2\t%3\t%4\t%5 ms\n"_s.arg(
            row.route, row.request.isEmpty() ? u"-"_s : row.request, row.answer,
            row.posts < 0 ? u"-"_s : QString::number(row.posts), QString::number(row.milliseconds));
    }
    return text;
}

namespace {

bool AnyWorked(const QList<ST_ROUTEPROBE>& rows, bool lookup) {
    return std::any_of(rows.cbegin(), rows.cend(), [lookup](const ST_ROUTEPROBE& row) {
        return row.lookup == lookup && !row.kind && row.worked && (lookup || row.posts > 0);
    });
}

} // namespace

bool CServiceCheck::Passed(const QList<ST_ROUTEPROBE>& rows) {
    return LookupWorked(rows) && FeedWorked(rows);
}

bool CServiceCheck::LookupWorked(const QList<ST_ROUTEPROBE>& rows) {
    return AnyWorked(rows, true);
}

bool CServiceCheck::FeedWorked(const QList<ST_ROUTEPROBE>& rows) {
    return AnyWorked(rows, false);
}
