// The texts of the routes: the tables hold their names and unread texts in
// Chinese (marked for translation in the context "ListingRoutes"), which also
// name a route in the run's memory of refusals; these show them in the
// language in use.
#pragma once

#include <QString>
#include <QStringList>

// A table's text as written in it.
QString RouteText(const char* text);
// A route's name or its unread text in the language in use.
QString ShownRouteText(const QString& text);
// One entry of a failure's "已尝试：" list: "<route>（<answer>）".
QString TriedRouteText(const QString& route, const QString& answer);
// The entries, joined by "；".
QString TriedRoutesText(const QStringList& tried);
