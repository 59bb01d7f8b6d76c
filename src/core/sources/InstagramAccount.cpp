/*
 * Builds album rows for the kinds of address and answers questions about an address. Every row
 * starts as an account row, and the more specific builders overwrite the name, address and kind on
 * top of it. The questions go through ReadAlbumAddress, except CutInstagramAccountName, which only
 * cuts text, and IsHostAndPort, which matches a pattern.
 */
#include "sources/InstagramAccount.h"

#include "sources/AlbumAddress.h"
#include "sources/KindAlbumNames.h"
#include "util/StringCtrl.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString CutInstagramAccountName(QString address) {
    CutBefore(address, QStringLiteral("com/"), true);
    // The three cuts run in turn because any of the marks may end the name: "name/reels?x=1" is
    // cut at the slash, "name?x=1" at the question mark.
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
    record.kind = AlbumKind::Account;
    record.albumKey = account;
    return record;
}

ST_PERLISTRECORD MakeInstagramAlbumRecord(AlbumKind kind, const QString& key,
                                          const QString& webHost) {
    // The key stands in as the account name here, which already gives the right albumKey and
    // account page; the cases below change only what differs.
    ST_PERLISTRECORD record = MakeInstagramAccountRecord(key, webHost);
    const QString site = u"http://"_s + webHost;
    switch (kind) {
    case AlbumKind::Account:
        break;
    case AlbumKind::Post:
        record.albumAddress = site + u"/p/"_s + key;
        break;
    case AlbumKind::Stories:
        record.albumAddress = site + u"/stories/"_s + key + u'/';
        break;
    case AlbumKind::Highlight:
        // Named by its id until its title is known: the address names no account.
        record.albumName = KindAlbumName(kind, QString(), key);
        record.albumAddress = site + u"/stories/highlights/"_s + key + u'/';
        break;
    case AlbumKind::Highlights:
    // Both keep the plain account page as their address, so only the row's kind tells them from an
    // account's posts.
    case AlbumKind::Avatar:
        break;
    case AlbumKind::ReelsTab:
        record.albumAddress = site + u'/' + key + u"/reels/"_s;
        break;
    case AlbumKind::Tagged:
        record.albumAddress = site + u'/' + key + u"/tagged/"_s;
        break;
    }
    // A highlight is left out because its key is an id, not an account name. A post's key is a
    // code too, but MakeInstagramPostRecord replaces that name with the owner's.
    if (kind != AlbumKind::Highlight)
        record.albumName = KindAlbumName(kind, key);
    // The base record says Account, so this must come after it is made.
    record.kind = kind;
    return record;
}

ST_PERLISTRECORD MakeInstagramPostRecord(const QString& code, const QString& ownerName,
                                         const QString& webHost) {
    ST_PERLISTRECORD record = MakeInstagramAlbumRecord(AlbumKind::Post, code, webHost);
    record.albumName = ownerName;
    return record;
}

QString CutInstagramPostCode(const QString& address, const QString& webHost) {
    const ST_ALBUMADDRESS read = ReadAlbumAddress(address, webHost);
    return read.reading == AddressReading::Album && read.kind == AlbumKind::Post ? read.key
                                                                                 : QString();
}

bool IsInvalidInstagramPostAddress(const QString& address, const QString& webHost) {
    return ReadAlbumAddress(address, webHost).reading == AddressReading::InvalidPost;
}

// Stories, reels tab and tagged addresses give an empty string as well, although their path
// contains an account: only a reading of kind Account counts.
QString InstagramAccountOfAddress(const QString& address, const QString& webHost) {
    const ST_ALBUMADDRESS read = ReadAlbumAddress(address, webHost);
    return read.reading == AddressReading::Album && read.kind == AlbumKind::Account ? read.key
                                                                                    : QString();
}

bool IsHostAndPort(const QString& text) {
    // A name (international ones too) or IPv4 address, or a bracketed IPv6
    // address, then an optional port.
    static const QRegularExpression shape(
        uR"(^(?:[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?(?:\.[\p{L}\p{N}](?:[\p{L}\p{N}-]{0,61}[\p{L}\p{N}])?)*|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?$)"_s);
    const QRegularExpressionMatch match = shape.match(text);
    // The pattern limits one label to 63 characters but not the number of labels, so the whole
    // text, port included, is capped here.
    if (!match.hasMatch() || text.size() > 260)
        return false;
    const QString port = match.captured(1);
    // Five digits can exceed the port range: "host:70000" and "host:0" match the pattern and are
    // refused here, while a missing port is accepted.
    return port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
}
