/*
 * Asks the Instagram routes for one account under a time limit, then formats and judges the
 * answers. Run builds an album from the address and the settings, gives it to a reader whose
 * requests can be stopped, and afterwards works out how the check ended. The static functions need
 * no check object: they work from rows or settings alone, so rows can be printed one by one as
 * they arrive or judged later.
 */
#include "app/ServiceCheck.h"

#include "app/InstagramListing.h"
#include "sources/AccountIdCache.h"
#include "sources/InstagramAccount.h"
#include "sources/api/InstagramApiFetch.h"
#include "sources/api/ScriptFetch.h"
#include "util/DeadlineFlag.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

// The settings are the object's own, but the flag is only pointed to: it may be null, and
// otherwise must live as long as Run can be called.
CServiceCheck::CServiceCheck(ExtendedSettings extended, const std::atomic<bool>* abort)
    : extended_(std::move(extended)), abort_(abort) {}

QString CServiceCheck::AskedApiBase(const ExtendedSettings& extended) {
    // Default settings are the yardstick for "configured": the web host is used only when it
    // differs from its default and the API address does not. An API address typed in as the
    // default value counts as not set.
    const ExtendedSettings defaults;
    if (extended.instagramApiAddress != defaults.instagramApiAddress ||
        extended.instagramWebHost == defaults.instagramWebHost)
        return extended.instagramApiAddress;
    // Addresses on the web host are read as http:// ones, as the album rows are.
    return u"http://"_s + extended.instagramWebHost;
}

ST_SERVICECHECK CServiceCheck::Run(const QString& address,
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
    // Set after TakeApiSettings so that this base stands whatever that call stored, and before the
    // session lookup, which asks about this very base.
    album.apiBase = AskedApiBase(extended_);
    album.loggedIn = HasInstagramSession(album.apiBase);
    // A trickling answer must not hold the check: the limit ends the request
    // under way as a stop does.
    CDeadlineFlag stop(abort_, std::chrono::seconds(extended_.serviceCheckLimitSec));
    // Both fetchers and the reader's stop test share this pointer; stop is declared ahead of the
    // reader and so outlives it.
    const std::atomic<bool>* abort = stop.Flag();
    CInstagramApiReader reader(
        MakeInstagramApiFetch(abort), [](const QString&, const QString&) {},
        [abort] { return abort && abort->load(); });
    reader.SetPacing(ApiPacingFrom(extended_));
    reader.SetScriptFetch(MakeScriptFetch(abort));
    const QString apiBase = album.apiBase;
    reader.SetCsrfCheck([apiBase] { return HasCsrfToken(apiBase); });
    ST_SERVICECHECK check;
    check.rows = reader.ProbeRoutes(album, rowDone);
    stop.Stop();
    // The time limit is asked about first, so it wins when the caller's flag is set as well; with
    // neither, end keeps its default of Done.
    if (stop.Passed())
        check.end = ServiceCheckEnd::TimedOut;
    else if (abort_ && abort_->load())
        check.end = ServiceCheckEnd::Stopped;
    return check;
}

QString CServiceCheck::TimedOutText(const ExtendedSettings& extended) {
    return QCoreApplication::translate("ServiceCheck", "服务检查超时（%1 秒内未完成）")
        .arg(extended.serviceCheckLimitSec);
}

QString CServiceCheck::FormatTable(const QList<ST_ROUTEPROBE>& rows) {
    QString text;
    for (const ST_ROUTEPROBE& row : rows)
        text += FormatRow(row);
    return text;
}

QString CServiceCheck::FormatRow(const ST_ROUTEPROBE& row) {
    // One arg call fills all five places, so percent codes such as "%22" in a request are not
    // mistaken for markers. A negative post count prints as "-", while 0 stays "0".
    return u"%1\t%2\t%3\t%4\t%5 ms\n"_s.arg(
        row.route, row.request.isEmpty() ? u"-"_s : row.request, row.answer,
        row.posts < 0 ? u"-"_s : QString::number(row.posts), QString::number(row.milliseconds));
}

namespace {

bool AnyWorked(const QList<ST_ROUTEPROBE>& rows, bool lookup) {
    return std::any_of(rows.cbegin(), rows.cend(), [lookup](const ST_ROUTEPROBE& row) {
        // A feed row needs posts as well: one that worked but gave 0 posts does not count, whereas
        // a lookup row is not asked for any. A row with kind set is passed over in both cases.
        return row.lookup == lookup && !row.kind && row.worked && (lookup || row.posts > 0);
    });
}

} // namespace

// Only the rows matter, not how the check ended: one cut off by the time limit still passes if
// both halves had worked by then, and no rows at all fail.
bool CServiceCheck::Passed(const QList<ST_ROUTEPROBE>& rows) {
    return LookupWorked(rows) && FeedWorked(rows);
}

bool CServiceCheck::LookupWorked(const QList<ST_ROUTEPROBE>& rows) {
    return AnyWorked(rows, true);
}

bool CServiceCheck::FeedWorked(const QList<ST_ROUTEPROBE>& rows) {
    return AnyWorked(rows, false);
}
