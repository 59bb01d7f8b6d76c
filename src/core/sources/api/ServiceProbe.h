// The service check: every lookup route, the first page of every feed route
// and every route of an account's other kinds (KindRoutes.h) that applies
// asked once, without waits or retries and pausing at most
// a second between requests, so that a user can see (and send) which of them
// the service still answers. Nothing is handed on and nothing remembered.
#pragma once

#include "sources/api/ApiRequestSender.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

// One route asked once by the service check.
struct ST_ROUTEPROBE {
    QString route;       // the name the user reads
    bool lookup = false; // a lookup route (else a feed route)
    QString request;     // the address without its query; empty when not asked
    QString answer;      // the answer's class, for the user
    int posts = -1; // posts (highlights, pictures) of the answer; -1 for lookups and unasked routes
    bool worked = false; // a lookup found the id, a feed gave a readable page
    qint64 milliseconds = 0;
    bool kind = false; // a route of an account's other kinds, not of its posts
};

class CServiceProbe {
    Q_DECLARE_TR_FUNCTIONS(CServiceProbe)

public:
    explicit CServiceProbe(const CApiRequestSender& sender);

    // Each row as it is done, on the caller's thread.
    using RowSink = std::function<void(const ST_ROUTEPROBE&)>;

    // The rows in the order of the tables; the rows asked so far when a stop
    // ended it. rowDone, when set, gets every row as soon as it is complete.
    QList<ST_ROUTEPROBE> Probe(const ST_INSTAGRAMAPIALBUM& album,
                               const RowSink& rowDone = nullptr) const;

private:
    const CApiRequestSender& sender_;
};
