// The Instagram connection check a user can run and send: every listing route
// asked once for one account, as a table. kestrel-cli prints it; the window
// shows it and keeps the last one for the feedback page.
#pragma once

#include "settings/ExtendedSettings.h"
#include "sources/api/InstagramApiReader.h"

#include <QList>
#include <QString>

#include <atomic>

class CServiceCheck {
public:
    // abort, when set and true, ends the check at once.
    CServiceCheck(ExtendedSettings extended, const std::atomic<bool>* abort);

    // The account is taken from an address (or is a plain account name);
    // rowDone, when set, gets each row as its route has answered.
    QList<ST_ROUTEPROBE> Run(const QString& address,
                             const CServiceProbe::RowSink& rowDone = nullptr) const;

    // The host the check asks: the API address when one is set, else the
    // configured web host, whose pages the listing reads (the default API
    // address when neither is configured).
    static QString AskedApiBase(const ExtendedSettings& extended);

    // One line per route: name, request, answer, posts, milliseconds.
    static QString FormatTable(const QList<ST_ROUTEPROBE>& rows);
    // At least one lookup route found the id and one feed route gave posts.
    static bool Passed(const QList<ST_ROUTEPROBE>& rows);
    // Each half of Passed, for a verdict that says which half failed.
    static bool LookupWorked(const QList<ST_ROUTEPROBE>& rows);
    static bool FeedWorked(const QList<ST_ROUTEPROBE>& rows);

private:
    ExtendedSettings extended_;
    const std::atomic<bool>* abort_;
};
