#include "sources/PictureFacts.h"

#include <QUrl>

QString PhotoFileKey(const QString& address) {
    // A second address after CR LF names the same picture: the first decides.
    const QUrl url(address.section(QStringLiteral("\r\n"), 0, 0), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url.fileName();
}
