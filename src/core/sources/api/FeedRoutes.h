// The ways of reading an account's posts page by page, in the order the feed
// listing tries them.
#pragma once

#include "sources/api/RouteRows.h"

#include <QList>

const QList<ST_FEEDROUTE>& FeedRoutes();
