// The forms of the GraphQL queries, url-encoded as the site's own pages post
// them: the variables in the page's order, and the page tokens where the
// query address asks for them.
#pragma once

#include "sources/api/InstagramApiJson.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class CApiQueryForms {
public:
    // The signed-in posts query of November 2026, by user name, with the
    // page's tokens (lsd, fb_dtsg, av); the same form goes to both query addresses.
    static QByteArray SignedInPostsForm(const QString& docId, const QString& userName,
                                        const QString& after, const ST_PAGETOKENS& tokens);
    // The visitor's posts query, by id, with the page's lsd and av=0.
    static QByteArray VisitorPostsForm(const QString& docId, const QString& userId,
                                       const QString& after, const ST_PAGETOKENS& tokens);
    // The post query, with its provider variables and the page's tokens.
    static QByteArray PostQueryForm(const QString& docId, const QString& postCode,
                                    const ST_PAGETOKENS& tokens);
    // The visitor's post query, by the post's media id, with the page's lsd and av=0.
    static QByteArray VisitorPostForm(const QString& docId, const QString& mediaId,
                                      const ST_PAGETOKENS& tokens);
    // A query of the site's own pages: its friendly name beside the id, the
    // variables as given, and the page tokens.
    static QByteArray SiteQueryForm(const QString& docId, const QString& friendlyName,
                                    const QJsonObject& variables, const ST_PAGETOKENS& tokens);
};
