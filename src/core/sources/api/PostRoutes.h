// The ways of reading a single post, in the order the post listing tries them.
#pragma once

#include "sources/api/RouteRows.h"

#include <QList>

const QList<ST_POSTROUTE>& PostRoutes();
