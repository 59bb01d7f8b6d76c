#include "sources/InstagramAccount.h"

#include "util/StringCtrl.h"

#include <QRegularExpression>
#include <QUrl>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool IsShortCode(const QString& code) {
    static const QRegularExpression shape(u"^[A-Za-z0-9_-]{5,80}$"_s);
    return shape.match(code).hasMatch();
}

bool IsPostKind(const QString& segment) {
    return segment == u"p"_s || segment == u"reel"_s || segment == u"reels"_s || segment == u"tv"_s;
}

// Pages of the site whose first path segment is no account.
bool IsSitePage(const QString& segment) {
    return IsPostKind(segment) || segment == u"explore"_s || segment == u"accounts"_s ||
           segment == u"direct"_s;
}

bool IsInstagramHost(const QUrl& url, const QString& webHost) {
    const QString host = url.host().toLower();
    if (host == u"instagram.com"_s || host.endsWith(u".instagram.com"_s))
        return true;
    const QUrl configured(u"http://"_s + webHost);
    return configured.isValid() && host == configured.host().toLower() &&
           url.port(80) == configured.port(80);
}

// The code behind "p", "reel" or "tv" in the path segments; empty when none.
QString CodeOfSegments(const QStringList& segments) {
    if (segments.size() >= 2 && IsPostKind(segments.at(0)) && IsShortCode(segments.at(1)))
        return segments.at(1);
    // "/<account>/p/<code>/" names the same post.
    if (segments.size() >= 3 && IsPostKind(segments.at(1)) && IsShortCode(segments.at(2)))
        return segments.at(2);
    return {};
}

// A post address by its shape ("p", "reel" or "tv" where a post names its
// kind), whatever its code.
bool IsPostShaped(const QStringList& segments) {
    return (!segments.isEmpty() && IsPostKind(segments.at(0))) ||
           (segments.size() >= 3 && IsPostKind(segments.at(1)));
}

// The characters the service allows in a user name; a numeric id fits too.
bool IsAccountName(const QString& name) {
    static const QRegularExpression shape(u"^[A-Za-z0-9._]{1,30}$"_s);
    return shape.match(name).hasMatch();
}

// The path segments of an address on an Instagram host or the web host; none
// for any other address.
std::optional<QStringList> InstagramSegments(const QString& address, const QString& webHost) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) ||
        !IsInstagramHost(url, webHost))
        return std::nullopt;
    return url.path().split(u'/', Qt::SkipEmptyParts);
}

} // namespace

QString CutInstagramAccountName(QString address) {
    CutBefore(address, QStringLiteral("com/"), true);
    KeepBefore(QStringLiteral("/"), address);
    KeepBefore(QStringLiteral("?"), address);
    KeepBefore(QStringLiteral("#"), address);
    return address;
}

ST_PERLISTRECORD MakeInstagramAccountRecord(const QString& account, const QString& webHost) {
    ST_PERLISTRECORD record;
    record.albumName = account;
    record.albumAddress = u"http://" + webHost + u'/' + account;
    record.pictureCount = -1;
    record.albumFlags = 0;
    record.ratingCount = 0;
    record.secondRankingCount = 0;
    return record;
}

QString CutInstagramPostCode(const QString& address, const QString& webHost) {
    const std::optional<QStringList> segments = InstagramSegments(address, webHost);
    return segments ? CodeOfSegments(*segments) : QString();
}

bool IsInvalidInstagramPostAddress(const QString& address, const QString& webHost) {
    const std::optional<QStringList> segments = InstagramSegments(address, webHost);
    return segments && IsPostShaped(*segments) && CodeOfSegments(*segments).isEmpty();
}

QString InstagramAccountOfAddress(const QString& address, const QString& webHost) {
    const std::optional<QStringList> segments = InstagramSegments(address, webHost);
    if (!segments || segments->isEmpty() || IsSitePage(segments->at(0)) ||
        !IsAccountName(segments->at(0)) || IsPostShaped(*segments))
        return {};
    return segments->at(0);
}

ST_PERLISTRECORD MakeInstagramPostRecord(const QString& code, const QString& ownerName,
                                         const QString& webHost) {
    ST_PERLISTRECORD record = MakeInstagramAccountRecord(ownerName, webHost);
    record.albumAddress = u"http://"_s + webHost + u"/p/"_s + code;
    return record;
}

QString PostCodeOfAlbumAddress(const QString& albumAddress) {
    const QUrl url(albumAddress, QUrl::TolerantMode);
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    if (segments.size() == 2 && segments.at(0) == u"p"_s && IsShortCode(segments.at(1)))
        return segments.at(1);
    return {};
}

bool IsHostAndPort(const QString& text) {
    // A name (international ones too) or IPv4 address, or a bracketed IPv6
    // address, then an optional port.
    static const QRegularExpression shape(
        uR"(^(?:[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?(?:\.[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?)*|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?$)"_s);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch() || text.size() > 260)
        return false;
    const QString port = match.captured(1);
    return port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
}
