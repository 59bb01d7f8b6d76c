/*
 * Builds the server's HTML pages as UTF-8 bytes, each a body set between PageHead and kPageFoot.
 * PageHead opens the tags that kPageFoot closes, so a page needs both.
 */
#include "SiteHtml.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

// The title is inserted without escaping, so it must hold no markup characters.
QByteArray PageHead(const QString& title) {
    const QString head =
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>"_L1 +
        title + "</title>\n</head>\n<body>\n"_L1;
    return head.toUtf8();
}

constexpr char kPageFoot[] = "</body>\n</html>\n";

} // namespace

QByteArray WriteIndexPage(const CDemoAccount& account, quint16 port) {
    // The account name is limited to letters, digits, dots and underscores,
    // so it needs no HTML escaping.
    const QString host = u"127.0.0.1:%1"_s.arg(port);
    const QString name = account.Name();
    const QString pasted = u"http://www.instagram.com/"_s + name;
    const QString body =
        u"<h1>Kestrel 演示服务器 · Kestrel demo server</h1>\n"
        u"<p>这是一个只在本机 (127.0.0.1) 上运行的演示服务器，它代替 Instagram "
        u"的网站主机和图片主机，"
        u"让 Kestrel 不联网也能完整演示和测试。这里的账号和图片都是启动时生成的。</p>\n"
        u"<p>This server runs on this computer only (127.0.0.1). It stands in for the Instagram "
        u"web and photo hosts so that Kestrel can be shown and tested end to end without the "
        u"internet. Its account and pictures are generated when it starts.</p>\n"
        u"<h2>使用方法 · How to use it</h2>\n<ol>\n"
        u"<li>在“下载器扩展设置.ini”的 [Instagram] 一节中设置 · In the [Instagram] section of "
        u"下载器扩展设置.ini set:<pre>网站主机=%1\n图片主机=%1</pre></li>\n"
        u"<li>在地址栏粘贴下面的地址，然后点击“获取相册” · Paste this address and press "
        u"获取相册:<pre>%2</pre></li>\n"
        u"</ol>\n"
        u"<p>命令行 · On the command line:</p>\n"
        u"<pre>kestrel-cli --web-host %1 --photo-host %1 %2</pre>\n"
        u"<h2>演示账号 · Demo account</h2>\n<ul>\n"
        u"<li>账号 · account: <a href=\"/%3\">%3</a></li>\n"
        u"<li>图片数 · pictures: %4, 每页 · per page: %5</li>\n"
        u"<li>封面 · cover: <a href=\"/cover/%3.jpg\">/cover/%3.jpg</a></li>\n"
        u"</ul>\n"_s.arg(host, pasted, name)
            .arg(account.Items().size())
            .arg(account.PageSize());
    return PageHead(u"Kestrel 演示服务器 · Kestrel demo server"_s) + body.toUtf8() + kPageFoot;
}

// The media page goes into the script element unchanged. It must be UTF-8 and must not contain
// "</script", which would end the element early.
QByteArray WriteAccountPage(const CDemoAccount& account, const QByteArray& firstMediaPage) {
    return PageHead(u"@%1 • Kestrel demo"_s.arg(account.Name())) +
           "<div id=\"react-root\"></div>\n<script type=\"text/javascript\">window._sharedData = " +
           firstMediaPage + ";</script>\n" + kPageFoot;
}

// Takes nothing from the request, so no requested address needs escaping here.
QByteArray WriteNotFoundPage() {
    return PageHead(u"Page Not Found • Kestrel demo"_s) +
           "<h2>Sorry, this page isn't available.</h2>\n"
           "<p>The link you followed may be broken, or the page may have been removed.</p>\n" +
           kPageFoot;
}
