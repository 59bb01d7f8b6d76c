// What a typed address names: its host first, then the first segments of its
// path. An address is never cut into another account, another site's address
// never names an Instagram account, and a tab never lists the grid posts.
#include "sources/AlbumAddress.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QString WEB_HOST = QStringLiteral("127.0.0.1:8080");

struct ST_ADDRESSCASE {
    const char* text;
    AddressReading reading;
    AlbumKind kind; // for Album
    const char* key;
};

constexpr AddressReading ALBUM = AddressReading::Album;
constexpr AlbumKind ACCOUNT = AlbumKind::Account;

const ST_ADDRESSCASE CASES[] = {
    // Accounts, on every Instagram host, the web host and as bare names.
    {"https://www.instagram.com/some.user/?hl=en", ALBUM, ACCOUNT, "some.user"},
    {"http://www.instagram.com/Some.User#top", ALBUM, ACCOUNT, "Some.User"},
    {"https://m.instagram.com/someone", ALBUM, ACCOUNT, "someone"},
    {"HTTPS://INSTAGRAM.COM/someone/", ALBUM, ACCOUNT, "someone"},
    {"http://127.0.0.1:8080/acct", ALBUM, ACCOUNT, "acct"},
    {"www.instagram.com/someone", ALBUM, ACCOUNT, "someone"},
    {"  some_user.2  ", ALBUM, ACCOUNT, "some_user.2"},
    {"@someone", ALBUM, ACCOUNT, "someone"},
    // Posts, reels and tv videos, also behind the account.
    {"https://www.instagram.com/p/C1a2B3c4D5e/", ALBUM, AlbumKind::Post, "C1a2B3c4D5e"},
    {"https://www.instagram.com/reel/C1a2B3c4D5e/?igsh=x", ALBUM, AlbumKind::Post, "C1a2B3c4D5e"},
    {"https://www.instagram.com/reels/C1a2B3c4D5e/", ALBUM, AlbumKind::Post, "C1a2B3c4D5e"},
    {"https://www.instagram.com/someone/tv/C1a2B3c4D5e", ALBUM, AlbumKind::Post, "C1a2B3c4D5e"},
    {"https://www.instagram.com/p/abcd/", AddressReading::InvalidPost, ACCOUNT, ""},
    {"https://www.instagram.com/someone/p/", AddressReading::InvalidPost, ACCOUNT, ""},
    // The kinds a later version lists.
    {"https://www.instagram.com/stories/someone/", ALBUM, AlbumKind::Stories, "someone"},
    {"https://www.instagram.com/stories/someone/3141592653/", ALBUM, AlbumKind::Stories, "someone"},
    {"https://www.instagram.com/stories/highlights/17890123456789/", ALBUM, AlbumKind::Highlight,
     "17890123456789"},
    {"https://www.instagram.com/someone/reels/", ALBUM, AlbumKind::ReelsTab, "someone"},
    {"https://www.instagram.com/someone/tagged/", ALBUM, AlbumKind::Tagged, "someone"},
    // Pages of the site, unknown tabs and paths that name no account.
    {"https://www.instagram.com/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/explore/tags/cats/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/Accounts/login/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/direct/inbox/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/reels/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/stories/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/stories/highlights/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/someone/followers/", AddressReading::SitePage, ACCOUNT, ""},
    {"https://www.instagram.com/some%20one/", AddressReading::SitePage, ACCOUNT, ""},
    // Other sites, however much of Instagram they carry.
    {"https://twitter.com/kestrel_demo", AddressReading::OtherSite, ACCOUNT, ""},
    {"https://example.org/x", AddressReading::OtherSite, ACCOUNT, ""},
    {"https://notinstagram.com/someone", AddressReading::OtherSite, ACCOUNT, ""},
    {"https://www.instagram.com.example.org/someone", AddressReading::OtherSite, ACCOUNT, ""},
    {"https://www.instagram.com@example.org/someone", AddressReading::OtherSite, ACCOUNT, ""},
    {"http://example.org/p?next=www.instagram.com/abc", AddressReading::OtherSite, ACCOUNT, ""},
    {"http://127.0.0.1:9090/acct", AddressReading::OtherSite, ACCOUNT, ""},
    {"example.org/someone", AddressReading::OtherSite, ACCOUNT, ""},
    // No address at all.
    {"", AddressReading::NoAddress, ACCOUNT, ""},
    {"@", AddressReading::NoAddress, ACCOUNT, ""},
    {"some user", AddressReading::NoAddress, ACCOUNT, ""},
    {"ftp://www.instagram.com/someone/", AddressReading::NoAddress, ACCOUNT, ""},
    {"http://", AddressReading::NoAddress, ACCOUNT, ""},
};

TEST(AlbumAddress, ReadsWhatTheAddressNames) {
    for (const ST_ADDRESSCASE& c : CASES) {
        SCOPED_TRACE(c.text);
        const ST_ALBUMADDRESS read = ReadAlbumAddress(QString::fromUtf8(c.text), WEB_HOST);
        EXPECT_EQ(read.reading, c.reading);
        if (c.reading == AddressReading::Album) {
            EXPECT_EQ(read.kind, c.kind);
            EXPECT_EQ(read.key, QString::fromUtf8(c.key));
        }
    }
}

TEST(AlbumAddress, SaysWhyAnAddressCannotBeListed) {
    const auto refusal = [](const char* text) {
        const QString address = QString::fromUtf8(text);
        return AddressRefusalText(ReadAlbumAddress(address, WEB_HOST), address);
    };
    EXPECT_EQ(refusal(" https://twitter.com/x "),
              QStringLiteral("这不是 Instagram 的地址：https://twitter.com/x"));
    EXPECT_EQ(refusal("https://www.instagram.com/explore/tags/cats/"),
              QStringLiteral("这种地址暂不支持：https://www.instagram.com/explore/tags/cats/"));
    for (const char* listed :
         {"someone", "https://www.instagram.com/p/C1a2B3c4D5e/", "https://www.instagram.com/p/x/",
          "https://www.instagram.com/stories/someone/", "https://www.instagram.com/someone/reels/",
          "https://www.instagram.com/someone/tagged/",
          "https://www.instagram.com/stories/highlights/1789/"})
        EXPECT_TRUE(refusal(listed).isEmpty()) << listed;
}

} // namespace
