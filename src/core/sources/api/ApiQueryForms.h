// The forms of the GraphQL queries, url-encoded as the site's own pages post
// them: the variables in the page's order, and the page tokens where the
// query address asks for them.
#pragma once

#include "sources/api/InstagramApiJson.h"

#include <QByteArray>
#include <QString>

class CApiQueryForms {
public:
    // A feed query by user name (logged in); with tokens, as the site's pages
    // send it to the web query address.
    static QByteArray LoggedInQueryForm(const QString& docId, const QString& userName,
                                        const QString& after,
                                        const ST_PAGETOKENS* tokens = nullptr);
    static QByteArray PostQueryForm(const QString& docId, const QString& postCode,
                                    const ST_PAGETOKENS& tokens);
    // A feed query by id (logged out).
    static QByteArray LoggedOutQueryForm(const QString& docId, const QString& userId,
                                         const QString& after);
};
