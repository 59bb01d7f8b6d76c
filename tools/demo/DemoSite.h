// What the demo server answers: the index page, the account page, the media
// pages, the web API's account lookup and feed pages, the pictures and the
// cover, or a not-found page.
#pragma once

#include "DemoAccount.h"
#include "DemoOptions.h"
#include "DemoPictures.h"
#include "HttpMessage.h"

#include <QHash>

class CDemoSite {
public:
    explicit CDemoSite(const ST_DEMOOPTIONS& options);

    // The port goes into the index page and the profile picture addresses.
    void SetServerPort(quint16 port) { m_port = port; }

    ST_HTTPRESPONSE Respond(const ST_HTTPREQUEST& request);

private:
    ST_HTTPRESPONSE RespondMediaPage(const QByteArray& query) const;
    ST_HTTPRESPONSE RespondAccountPage() const;
    ST_HTTPRESPONSE RespondApiProfile(const QByteArray& query) const;
    ST_HTTPRESPONSE RespondApiFeed(QByteArrayView userId, const QByteArray& query) const;
    QByteArray PictureBase() const;
    ST_HTTPRESPONSE RespondPicture(const QByteArray& path);
    QByteArray CoverAddress() const;
    bool IsAccount(QByteArrayView name) const;

    CDemoAccount m_account;
    CDemoPictures m_pictures;
    QString m_pictureBase;
    int m_apiDelayMs = 0;
    quint16 m_port = 0;
    // Media and feed pages never change while the server runs: each is written once.
    mutable QHash<QString, QByteArray> m_mediaPages;
    mutable QHash<QString, QByteArray> m_feedPages;
};
