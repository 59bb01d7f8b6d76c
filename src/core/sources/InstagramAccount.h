// Turning a typed Instagram address into the account's album row.
#pragma once

#include "sources/AlbumRecord.h"

#include <QString>

// The account name inside an address: what follows the first "com/", up to
// the next slash, question mark or hash. Not lower-cased and not checked; an
// address without "com/" yields the text before its first slash.
QString CutInstagramAccountName(QString address);

// The album row of an account on the given web host (which may carry a port).
ST_PERLISTRECORD MakeInstagramAccountRecord(const QString& account, const QString& webHost);
