#include "net/BrowserIdentity.h"

#include <QUrl>

using namespace Qt::StringLiterals;

const char kBrowserUserAgent[] = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                                 "(KHTML, like Gecko) Chrome/142.0.0.0 Safari/537.36";

QString ClientHintHeaders() {
    return u"sec-ch-ua: \"Chromium\";v=\"142\", \"Google Chrome\";v=\"142\", "
           "\"Not_A Brand\";v=\"99\"\r\n"
           "sec-ch-ua-mobile: ?0\r\n"
           "sec-ch-ua-platform: \"Windows\""_s;
}

QString NavigationHeaders(const QString& address, const QString& referer) {
    const QUrl page(address);
    const QUrl from(referer);
    const bool sameOrigin = !referer.isEmpty() && from.scheme() == page.scheme() &&
                            from.host().compare(page.host(), Qt::CaseInsensitive) == 0 &&
                            from.port() == page.port();
    QString headers =
        u"Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,"
        "image/apng,*/*;q=0.8\r\n"
        "Accept-Language: zh-CN,zh;q=0.9,en;q=0.8\r\n"
        "Accept-Encoding: gzip\r\n"
        "Upgrade-Insecure-Requests: 1\r\n"
        "Sec-Fetch-Dest: document\r\n"
        "Sec-Fetch-Mode: navigate\r\n"
        "Sec-Fetch-User: ?1\r\n"
        "Sec-Fetch-Site: "_s +
        (sameOrigin ? u"same-origin"_s : u"none"_s);
    if (sameOrigin)
        headers += u"\r\nReferer: "_s + referer;
    return headers;
}
