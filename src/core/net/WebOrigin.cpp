#include "net/WebOrigin.h"

#include <QList>

#include <algorithm>

namespace {

bool IsSecretHeader(QByteArrayView name) {
    for (const char* secret : {"Authorization", "Proxy-Authorization", "Cookie", "X-CSRFToken",
                               "X-IG-WWW-Claim", "X-FB-LSD"}) {
        if (name.compare(secret, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int DefaultPort(const QUrl& url) {
    return IsHttps(url) ? 443 : 80;
}

} // namespace

bool IsHttps(const QUrl& url) {
    return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

bool IsWebUrl(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (IsHttps(url) || url.scheme().compare(u"http", Qt::CaseInsensitive) == 0);
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(DefaultPort(a)) == b.port(DefaultPort(b));
}

bool CarriesSecrets(const QString& headers) {
    // Lines end at a CR or an LF, as the request engine cuts them; a name
    // ends at ':' or, for a header sent empty, at ';'.
    QByteArray bytes = headers.toUtf8();
    bytes.replace('\r', '\n');
    for (const QByteArray& line : bytes.split('\n')) {
        const auto end =
            std::find_if(line.cbegin(), line.cend(), [](char c) { return c == ':' || c == ';'; });
        if (end != line.cend() && IsSecretHeader(QByteArrayView(line.cbegin(), end).trimmed()))
            return true;
    }
    return false;
}
