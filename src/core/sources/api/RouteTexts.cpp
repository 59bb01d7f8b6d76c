/*
 * Turns the route tables' UTF-8 texts into QStrings and translates them when they are shown.
 */
#include "sources/api/RouteTexts.h"

#include <QCoreApplication>

namespace {
constexpr char kContext[] = "ListingRoutes";
}

QString RouteText(const char* text) {
    return QString::fromUtf8(text);
}

QString ShownRouteText(const QString& text) {
    return QCoreApplication::translate(kContext, text.toUtf8().constData());
}

QString TriedRouteText(const QString& route, const QString& answer) {
    // Both values go in through one arg call, so a "%2" inside the route's name stays text.
    return QCoreApplication::translate("ListingRoutes", "%1（%2）")
        .arg(ShownRouteText(route), answer);
}

QString TriedRoutesText(const QStringList& tried) {
    return tried.join(QCoreApplication::translate("ListingRoutes", "；"));
}
