/*
 * Reads typed text as an album address without asking the network. ReadAlbumAddress narrows the
 * text step by step: a bare account name, a host without a scheme, a full web address, then the
 * host check. What remains is a list of path segments, which ReadPath and its helpers match
 * against the site's address forms. The outcome is a reading, with a kind and key that count only
 * for an album, and AddressRefusalText turns it into the user's message.
 */
#include "sources/AlbumAddress.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

bool IsShortCode(const QString& code) {
    // Being static, the pattern is compiled once, on the first call.
    static const QRegularExpression shape(u"^[A-Za-z0-9_-]{5,80}$"_s);
    return shape.match(code).hasMatch();
}

// The characters the service allows in a user name; a numeric id fits too.
bool IsAccountName(const QString& name) {
    static const QRegularExpression shape(u"^[A-Za-z0-9._]{1,30}$"_s);
    return shape.match(name).hasMatch();
}

bool IsHighlightId(const QString& id) {
    static const QRegularExpression shape(u"^[0-9]{1,30}$"_s);
    return shape.match(id).hasMatch();
}

// Where a post names its kind: "/p/<code>/", "/reel/<code>/", "/reels/<code>/", "/tv/<code>/".
bool IsPostKind(const QString& segment) {
    // The comparison is case-sensitive, so callers pass a lower-cased segment; IsSitePage expects
    // the same.
    return segment == u"p"_s || segment == u"reel"_s || segment == u"reels"_s || segment == u"tv"_s;
}

// First path segments of the site's own pages: none of them is an account.
bool IsSitePage(const QString& segment) {
    // These words would pass IsAccountName as well, so this list is what keeps "/explore/" from
    // being read as an account called "explore". The entry "reels" is needed for "/reels/" alone,
    // which ReadPath does not treat as a post.
    static const QStringList pages{
        u"explore"_s,  u"accounts"_s,  u"direct"_s,        u"about"_s,     u"developer"_s,
        u"legal"_s,    u"web"_s,       u"emails"_s,        u"challenge"_s, u"privacy"_s,
        u"terms"_s,    u"press"_s,     u"session"_s,       u"oauth"_s,     u"api"_s,
        u"graphql"_s,  u"ajax"_s,      u"static"_s,        u"nametag"_s,   u"lite"_s,
        u"download"_s, u"directory"_s, u"your_activity"_s, u"topics"_s,    u"create"_s,
        u"stories"_s,  u"reels"_s,     u"reel"_s,          u"p"_s,         u"tv"_s,
    };
    return pages.contains(segment);
}

bool IsInstagramHost(const QUrl& url, const QString& webHost) {
    const QString host = url.host().toLower();
    if (host == u"instagram.com"_s || host.endsWith(u".instagram.com"_s))
        return true;
    // The setting has no scheme, so one is put in front to let QUrl separate host and port.
    const QUrl configured(u"http://"_s + webHost);
    return configured.isValid() && !host.isEmpty() && host == configured.host().toLower() &&
           url.port(80) == configured.port(80);
}

ST_ALBUMADDRESS Album(AlbumKind kind, const QString& key) {
    return ST_ALBUMADDRESS{AddressReading::Album, kind, key};
}

// For readings that are no album; the Account kind here is only a filler.
ST_ALBUMADDRESS Reading(AddressReading reading) {
    return ST_ALBUMADDRESS{reading, AlbumKind::Account, {}};
}

// "/<kind>/<code>/", whatever came before it.
ST_ALBUMADDRESS ReadPost(const QStringList& segments, qsizetype at) {
    // The kind stands at index "at" and the code right after it; further segments are ignored. In
    // "/anna/p/Cabc12/" the kind is at 1, so three segments are needed and "Cabc12" becomes the
    // key.
    if (segments.size() > at + 1 && IsShortCode(segments.at(at + 1)))
        return Album(AlbumKind::Post, segments.at(at + 1));
    return Reading(AddressReading::InvalidPost);
}

// "/stories/<account>/", "/stories/highlights/<id>/".
ST_ALBUMADDRESS ReadStories(const QStringList& segments) {
    if (segments.size() < 2)
        return Reading(AddressReading::SitePage);
    // Tested before the account name, because "highlights" would pass as one.
    if (segments.at(1).toLower() == u"highlights"_s)
        return segments.size() > 2 && IsHighlightId(segments.at(2))
                   ? Album(AlbumKind::Highlight, segments.at(2))
                   : Reading(AddressReading::SitePage);
    return IsAccountName(segments.at(1)) ? Album(AlbumKind::Stories, segments.at(1))
                                         : Reading(AddressReading::SitePage);
}

ST_ALBUMADDRESS ReadPath(const QStringList& segments) {
    if (segments.isEmpty())
        return Reading(AddressReading::SitePage); // the home page
    // Only the keywords are compared in lower case. Keys are taken from the original segments, so
    // names and short codes keep their letters as typed.
    const QString first = segments.at(0).toLower();
    if (first == u"stories"_s)
        return ReadStories(segments);
    // "/reels/" alone is the site's reels page; "/reels/<code>/" one reel.
    if (IsPostKind(first) && (first != u"reels"_s || segments.size() > 1))
        return ReadPost(segments, 0);
    // Reached after stories and posts have been dealt with, since their words are in the site page
    // list too and would be refused here.
    if (IsSitePage(first) || !IsAccountName(segments.at(0)))
        return Reading(AddressReading::SitePage);
    const QString& account = segments.at(0);
    if (segments.size() == 1)
        return Album(AlbumKind::Account, account);
    const QString tab = segments.at(1).toLower();
    // Must precede the post test, as "reels" is also a post kind: "/anna/reels/" is the tab, while
    // "/anna/reels/Cabc12/" goes on to ReadPost.
    if (tab == u"reels"_s && segments.size() == 2)
        return Album(AlbumKind::ReelsTab, account);
    if (IsPostKind(tab))
        return ReadPost(segments, 1); // "/<account>/p/<code>/" names the same post
    if (tab == u"tagged"_s)
        return Album(AlbumKind::Tagged, account);
    // Any other tab is no album of the account: never its grid posts.
    return Reading(AddressReading::SitePage);
}

// "instagram.com" and "www.instagram.com" have the shape of an account name.
bool NamesInstagramHost(const QString& text) {
    const QString lower = text.toLower();
    return lower == u"instagram.com"_s || lower.endsWith(u".instagram.com"_s);
}

} // namespace

ST_ALBUMADDRESS ReadAlbumAddress(const QString& text, const QString& webHost) {
    QString address = text.trimmed();
    if (address.isEmpty())
        return Reading(AddressReading::NoAddress);
    if (!address.contains(u"://"_s)) {
        // A bare account name, as the peers take it.
        const QString name = address.startsWith(u'@') ? address.mid(1) : address;
        // Dots are allowed in names, so "anna.photo" is an account. "instagram.com" is held back
        // here and, once it has a scheme, reads as the home page.
        if (IsAccountName(name) && !NamesInstagramHost(name))
            return Album(AlbumKind::Account, name);
        // "www.instagram.com/name": a host and a path without the scheme.
        static const QRegularExpression hostFirst(
            u"^[A-Za-z0-9.-]+\\.[A-Za-z]{2,}(?::\\d+)?(?:[/?#]|$)"_s);
        // Free text such as "two words" stops here, before a scheme could make it look like an
        // address.
        if (!hostFirst.match(address).hasMatch())
            return Reading(AddressReading::NoAddress);
        address.prepend(u"https://"_s);
    }
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // Another scheme, such as ftp, counts as no address rather than as another site.
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        return Reading(AddressReading::NoAddress);
    if (!IsInstagramHost(url, webHost))
        return Reading(AddressReading::OtherSite);
    // path() leaves out the query and fragment, and skipping empty parts drops leading, doubled
    // and trailing slashes, so segment 0 is the first real name.
    return ReadPath(url.path().split(u'/', Qt::SkipEmptyParts));
}

QString UnsupportedAddressText(const QString& address) {
    return QCoreApplication::translate("AlbumAddress", "这种地址暂不支持：%1")
        .arg(address.trimmed());
}

QString OtherSiteText(const QString& address) {
    return QCoreApplication::translate("AlbumAddress", "这不是 Instagram 的地址：%1")
        .arg(address.trimmed());
}

QString AddressRefusalText(const ST_ALBUMADDRESS& read, const QString& address) {
    switch (read.reading) {
    case AddressReading::OtherSite:
        return OtherSiteText(address);
    case AddressReading::SitePage:
        return UnsupportedAddressText(address);
    case AddressReading::Album:
        // Being read as an album is not enough: a kind that IsListedKind rejects is reported as
        // unsupported.
        return IsListedKind(read.kind) ? QString() : UnsupportedAddressText(address);
    case AddressReading::NoAddress:
    case AddressReading::InvalidPost:
        break;
    }
    // Reached for the two readings that break out of the switch; the empty text tells the caller
    // to supply its own wording.
    return {};
}
