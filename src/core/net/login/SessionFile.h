// Kestrel's own record of a login between runs: the cookies the service set
// or refreshed during the last run, with a fingerprint of the login they grew
// from. The file is the user's alone (mode 0600 from its creation on); its
// values are never logged or shown.
#pragma once

#include "net/Cookie.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct ST_SESSIONFILE {
    QByteArray origin; // fingerprint of the login the session grew from (SessionOrigin)
    QList<ST_COOKIE> cookies;
};

// The file's name in the settings folder.
QString SessionFilePath(const QString& profileFolder);

// A fingerprint of a login (its source and its cookies), never the values
// themselves: a login changed since (a new one in the browser) does not take
// the older session of the file.
QByteArray SessionOrigin(const QString& source, const QList<ST_COOKIE>& cookies);

// None when the file is missing, unreadable or no session file.
std::optional<ST_SESSIONFILE> ReadSessionFile(const QString& path);

// Replaces the file with the cookies that have not expired at now. Written
// through a temporary file created with mode 0600 and renamed into place.
bool WriteSessionFile(const QString& path, const ST_SESSIONFILE& session, qint64 now);
