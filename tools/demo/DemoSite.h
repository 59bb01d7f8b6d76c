// What the demo server answers: the index page, the account page, the media
// pages, the web API's account lookup and feed pages, the pictures and the
// cover, or a not-found page. With a service named, that set of the service's
// answers stands in for the pages and the web API; the pictures stay.
#pragma once

#include "ApiAnswerSet.h"
#include "DemoAccount.h"
#include "DemoAnswerValues.h"
#include "DemoOptions.h"
#include "DemoPictures.h"
#include "HttpMessage.h"

#include <QHash>

#include <optional>

class CDemoSite {
public:
    explicit CDemoSite(const ST_DEMOOPTIONS& options);

    // The port goes into the index page, the profile picture addresses and
    // the answers; the answer sets are read here. False when one is missing.
    bool Start(quint16 port, QString& error);

    ST_HTTPRESPONSE Respond(const ST_HTTPREQUEST& request);

private:
    ST_HTTPRESPONSE RespondMediaPage(const QByteArray& query) const;
    ST_HTTPRESPONSE RespondAccountPage() const;
    std::optional<ST_HTTPRESPONSE> RespondFromSet(const CApiAnswerSet& set,
                                                  const ST_HTTPREQUEST& request);
    std::optional<CTemplateValues> ListValues(const QString& kind, const QString& key) const;
    QByteArray PictureBase() const;
    ST_HTTPRESPONSE RespondPicture(const QByteArray& path);
    bool IsAccount(QByteArrayView name) const;

    CDemoAccount m_account;
    CDemoPictures m_pictures;
    QString m_pictureBase;
    int m_apiDelayMs = 0;
    quint16 m_port = 0;
    // Media pages never change while the server runs: each is written once.
    mutable QHash<QString, QByteArray> m_mediaPages;
    ST_DEMOHOST host_;
    std::optional<CApiAnswerSet> webApi_;  // the demo's own web API
    std::optional<CApiAnswerSet> service_; // --service
    QString serviceName_;
    QStringList variants_;
    int throttle_ = 0;
    QHash<QString, int> routeRequests_; // for --throttle
};
