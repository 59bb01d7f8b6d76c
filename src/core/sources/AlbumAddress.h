// A typed address read as an address: its host must be Instagram's
// (instagram.com and its subdomains) or the configured web host, and its path
// says what it names: an account, a post, an account's stories, reels tab or
// tagged posts, a highlight, or a page of the site that is no album. A bare
// account name ("NAME" or "@NAME") names that account.
#pragma once

#include "sources/AlbumKind.h"

#include <QString>

enum class AddressReading {
    Album,       // an album of the kind given
    NoAddress,   // neither a web address nor an account name
    OtherSite,   // a web address of another site
    SitePage,    // a page of the site, or a tab of an account, that is no album
    InvalidPost, // shaped as a post address, but its code is none
};

struct ST_ALBUMADDRESS {
    AddressReading reading = AddressReading::NoAddress;
    AlbumKind kind = AlbumKind::Account; // for Album
    QString key; // for Album: the account name, the post's short code or the highlight's id
};

// webHost is the web host setting, which may carry a port.
ST_ALBUMADDRESS ReadAlbumAddress(const QString& text, const QString& webHost);

// "这种地址暂不支持：<address>": an address Kestrel reads but cannot list.
QString UnsupportedAddressText(const QString& address);
// Why an address of another site is refused.
QString OtherSiteText(const QString& address);
// What the user reads about an address that names no album that can be
// listed (another site, a page of the site, a kind not listed yet); empty for
// an album that can be listed, a bare text and an invalid post address, which
// their callers word themselves.
QString AddressRefusalText(const ST_ALBUMADDRESS& read, const QString& address);
