#include "app/ApiMarkerHost.h"

#include "sources/PictureFacts.h"

bool IsSamePhotoFile(const QString& address, const QString& other) {
    const QString name = PhotoFileKey(address);
    return !name.isEmpty() && name == PhotoFileKey(other);
}

QString CApiMarkerHost::PreviousMarker() const {
    const QString marker = controller_.PreviousMarker();
    return IsSamePhotoFile(current_, marker) ? current_ : marker;
}
