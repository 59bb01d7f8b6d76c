// The ways of finding an account's id, in the order the account lookup tries them.
#pragma once

#include "sources/api/RouteRows.h"

#include <QList>

const QList<ST_LOOKUPROUTE>& LookupRoutes();
