// The Instagram connection check a user can run and send: every listing route
// asked once for one account, as a table. kestrel-cli prints it; the window
// shows it and keeps the last one for the feedback page.
#pragma once

#include "settings/ExtendedSettings.h"
#include "sources/api/InstagramApiReader.h"

#include <QList>
#include <QString>

#include <atomic>

// How a check ended.
enum class ServiceCheckEnd {
    Done,     // every route was asked
    Stopped,  // the caller's abort flag ended it
    TimedOut, // it ran past the settings' serviceCheckLimitSec
};

struct ST_SERVICECHECK {
    QList<ST_ROUTEPROBE> rows; // those done before it ended
    ServiceCheckEnd end = ServiceCheckEnd::Done;
};

class CServiceCheck {
public:
    // abort, when set and true, ends the check at once.
    CServiceCheck(ExtendedSettings extended, const std::atomic<bool>* abort);

    // The account is taken from an address (or is a plain account name);
    // rowDone, when set, gets each row as its route has answered. The check
    // ends at the settings' time limit with the rows it has.
    ST_SERVICECHECK Run(const QString& address,
                        const CServiceProbe::RowSink& rowDone = nullptr) const;

    // The host the check asks: the API address when one is set, else the
    // configured web host, whose pages the listing reads (the default API
    // address when neither is configured).
    static QString AskedApiBase(const ExtendedSettings& extended);

    // One line per route: name, request, answer, posts, milliseconds.
    static QString FormatTable(const QList<ST_ROUTEPROBE>& rows);
    static QString FormatRow(const ST_ROUTEPROBE& row);
    // The line that tells a check ended at its time limit.
    static QString TimedOutText(const ExtendedSettings& extended);
    // At least one lookup route found the id and one feed route gave posts.
    static bool Passed(const QList<ST_ROUTEPROBE>& rows);
    // Each half of Passed, for a verdict that says which half failed.
    static bool LookupWorked(const QList<ST_ROUTEPROBE>& rows);
    static bool FeedWorked(const QList<ST_ROUTEPROBE>& rows);

private:
    ExtendedSettings extended_;
    const std::atomic<bool>* abort_;
};
