/*
 * Shared building blocks for the rows of the route tables: predicates that test the album's login
 * flag, and builders that fill an ST_APIREQUEST with its address, referer, form and token. Nothing
 * here sends a request or keeps state; a row's request function calls a builder and returns the
 * result to whoever walks the table.
 */
#include "sources/api/RouteRows.h"

#include "sources/api/ApiAddresses.h"
#include "sources/api/QueryIds.h"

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

ST_APIREQUEST AccountPageLoad(const ST_INSTAGRAMAPIALBUM& album) {
    ST_APIREQUEST request{AccountReferer(album),
                          CApiAddresses::NormalizedBase(album.apiBase) + u'/',
                          std::nullopt,
                          {}};
    // CServiceProbe passes an Ok answer to LearnFromPage only when this flag is set.
    request.navigation = true;
    return request;
}

ST_APIREQUEST QueryPost(const QString& address, const QString& referer, QByteArray form,
                        const QString& operation, const QString& docId,
                        const ST_PAGETOKENS& tokens) {
    ST_APIREQUEST request{address, referer, std::move(form), tokens.lsd};
    request.friendlyName = operation;
    request.docId = docId;
    return request;
}

QString CurrentQueryId(const CQueryIds* queryIds, const QString& operation) {
    // With no CQueryIds the release's own id is used, so settings, cache and refusals play no
    // part.
    return queryIds ? queryIds->Current(operation).id : BuiltInQueryId(operation);
}
