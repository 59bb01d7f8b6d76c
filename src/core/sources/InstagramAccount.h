// Album rows of Instagram addresses (ReadAlbumAddress reads them), and the
// older questions about an address put to that reading.
#pragma once

#include "sources/AlbumRecord.h"

#include <QString>

#include <optional>

// The account name inside an address: what follows the first "com/", up to
// the next slash, question mark or hash. Not lower-cased and not checked; an
// address without "com/" yields the text before its first slash.
QString CutInstagramAccountName(QString address);

// The account an account address names ("/<account>/" on an Instagram host
// or the web host, or a bare account name); empty for any other address.
QString InstagramAccountOfAddress(const QString& address, const QString& webHost);

// The album row of an account on the given web host (which may carry a port).
ST_PERLISTRECORD MakeInstagramAccountRecord(const QString& account, const QString& webHost);
// The album row of an album of any kind: key as ReadAlbumAddress gives it,
// named after the account (a highlight after its id).
ST_PERLISTRECORD MakeInstagramAlbumRecord(AlbumKind kind, const QString& key,
                                          const QString& webHost);

// The short code of a post, reel or tv address ("/p/<code>/", "/reel/<code>/",
// "/tv/<code>/", also behind "/<account>/") on an Instagram host or the web
// host; empty for any other address.
QString CutInstagramPostCode(const QString& address, const QString& webHost);

// Whether the address names a post by its shape but its code is not one (5 to
// 80 of A-Z a-z 0-9 - _): such an address names no account either.
bool IsInvalidInstagramPostAddress(const QString& address, const QString& webHost);

// The album row of a post: named after its owner, its address names the post.
ST_PERLISTRECORD MakeInstagramPostRecord(const QString& code, const QString& ownerName,
                                         const QString& webHost);

// Whether text is a host name or address with an optional port and nothing
// else: what the web and photo host settings must be.
bool IsHostAndPort(const QString& text);
