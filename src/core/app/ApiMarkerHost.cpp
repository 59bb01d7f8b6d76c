/*
 * Compares picture addresses by file name alone, so CApiMarkerHost::PreviousMarker can answer with
 * the current address and a caller that tests for equality finds its match.
 */
#include "app/ApiMarkerHost.h"

#include <QUrl>

namespace {

QString PhotoFileName(const QString& address) {
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url.fileName();
}

} // namespace

bool IsSamePhotoFile(const QString& address, const QString& other) {
    const QString name = PhotoFileName(address);
    // Without the empty check, two unusable addresses would count as one picture.
    return !name.isEmpty() && name == PhotoFileName(other);
}

QString CApiMarkerHost::PreviousMarker() const {
    const QString marker = controller_.PreviousMarker();
    return IsSamePhotoFile(current_, marker) ? current_ : marker;
}
