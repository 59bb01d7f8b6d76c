#include "sources/api/RouteRows.h"

#include "sources/api/ApiAddresses.h"

bool AppliesAlways(const ST_INSTAGRAMAPIALBUM&) {
    return true;
}

bool AppliesLoggedIn(const ST_INSTAGRAMAPIALBUM& album) {
    return album.loggedIn;
}

bool AppliesLoggedOut(const ST_INSTAGRAMAPIALBUM& album) {
    return !album.loggedIn;
}

QString AccountReferer(const ST_INSTAGRAMAPIALBUM& album) {
    return CApiAddresses::RefererAddress(album.apiBase, album.accountName);
}

ST_APIREQUEST AccountGet(const ST_INSTAGRAMAPIALBUM& album, const QString& address) {
    return {address, AccountReferer(album), std::nullopt, {}};
}
