// The one browser identity: client hints that agree with the User-Agent, and
// page loads that look like a browser's navigation.
#include "net/BrowserIdentity.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

TEST(BrowserIdentity, ClientHintsNameTheVersionAndPlatformOfTheUserAgent) {
    const QString agent = QString::fromLatin1(kBrowserUserAgent);
    const QString major = QRegularExpression(u"Chrome/(\\d+)\\."_s).match(agent).captured(1);
    ASSERT_FALSE(major.isEmpty()) << agent.toStdString();
    const QString hints = ClientHintHeaders();
    EXPECT_TRUE(hints.contains(u"\"Google Chrome\";v=\"%1\""_s.arg(major))) << hints.toStdString();
    EXPECT_TRUE(hints.contains(u"\"Chromium\";v=\"%1\""_s.arg(major))) << hints.toStdString();
    EXPECT_TRUE(agent.contains(u"Windows NT"_s));
    EXPECT_TRUE(hints.contains(u"sec-ch-ua-platform: \"Windows\""_s));
    EXPECT_TRUE(hints.contains(u"sec-ch-ua-mobile: ?0"_s));
}

TEST(BrowserIdentity, PagesAreAskedForAsDocumentNavigations) {
    struct Case {
        QString referer;
        QString site;
        bool refererSent;
    };
    const QString page = u"https://www.instagram.com/someone/"_s;
    for (const Case& c : {Case{QString(), u"none"_s, false},
                          Case{u"https://www.instagram.com/"_s, u"same-origin"_s, true},
                          Case{u"http://www.instagram.com/"_s, u"none"_s, false},
                          Case{u"https://static.cdninstagram.com/"_s, u"none"_s, false}}) {
        const QString headers = NavigationHeaders(page, c.referer);
        EXPECT_TRUE(headers.startsWith(u"Accept: text/html,"_s)) << headers.toStdString();
        EXPECT_TRUE(headers.contains(u"Sec-Fetch-Dest: document\r\n"_s));
        EXPECT_TRUE(headers.contains(u"Sec-Fetch-Mode: navigate\r\n"_s));
        EXPECT_TRUE(headers.contains(u"Sec-Fetch-Site: "_s + c.site)) << c.referer.toStdString();
        EXPECT_EQ(headers.contains(u"Referer: "_s), c.refererSent) << c.referer.toStdString();
        EXPECT_FALSE(headers.contains(u"X-Requested-With"_s, Qt::CaseInsensitive));
        EXPECT_FALSE(headers.contains(u"X-IG-App-ID"_s, Qt::CaseInsensitive));
    }
}
