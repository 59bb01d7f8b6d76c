#include "sources/InstagramAccount.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct CutCase {
    const char* address;
    const char* account;
};

const CutCase CUT_CASES[] = {
    {"http://www.instagram.com/some.user/?hl=en", "some.user"},
    {"http://www.instagram.com/some.user#top", "some.user"},
    {"http://www.instagram.com/Some.User?x=1#y", "Some.User"},
    {"http://example.org/p?next=x.com/abc/def", "abc"},
    {"http://example.org/user", "http:"},
    {"http://www.instagram.com/", ""},
};

TEST(InstagramAccount, CutsTheAccountNameOutOfTheAddress) {
    for (const CutCase& c : CUT_CASES) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(CutInstagramAccountName(QString::fromLatin1(c.address)),
                  QString::fromLatin1(c.account));
    }
}

TEST(InstagramAccount, RecordPointsAtTheAccountPageOfTheWebHost) {
    const ST_PERLISTRECORD record =
        MakeInstagramAccountRecord(QStringLiteral("some.user"), QStringLiteral("127.0.0.1:8080"));
    EXPECT_EQ(record.albumName, QStringLiteral("some.user"));
    EXPECT_EQ(record.albumAddress, QStringLiteral("http://127.0.0.1:8080/some.user"));
    EXPECT_TRUE(record.coverAddress.isEmpty());
    // A count of -1 stands apart from 0, which would mean an account without pictures.
    EXPECT_EQ(record.pictureCount, -1);
    EXPECT_EQ(record.albumFlags, 0);
    EXPECT_EQ(record.ratingCount, 0u);
    EXPECT_EQ(record.secondRankingCount, 0u);
}

// The code alphabet and its length decide: a post address with any other code
// names no post and no account.
TEST(InstagramAccount, PostAddressWithACodeOutsideTheAlphabetOrLengthIsInvalid) {
    const QString web = QStringLiteral("127.0.0.1:8080");
    // The letter a is in the alphabet, so length alone decides: 80 characters pass and 81 do not.
    // At the short end abcd is refused and the five characters of ab-_9 pass.
    const QByteArray longest(80, 'a');
    const QByteArray tooLong(81, 'a');
    const struct {
        QByteArray address;
        // False covers two things: a post address with a good code, and an address that is no post
        // address at all, such as an account page or a /p/ path on another host.
        bool invalid;
    } cases[] = {
        {"https://www.instagram.com/p/abcd/", true},
        {"https://www.instagram.com/p/" + tooLong + "/", true},
        {"https://www.instagram.com/p/abc%24de/", true},
        {"https://www.instagram.com/p/abc.de/", true},
        {"https://www.instagram.com/p/", true},
        {"https://www.instagram.com/reel/ab~cd/", true},
        {"https://www.instagram.com/someone/tv/abcd/", true},
        {"http://127.0.0.1:8080/p/abcd/", true},
        {"https://www.instagram.com/p/ab-_9/", false},
        {"https://www.instagram.com/p/" + longest + "/", false},
        {"https://www.instagram.com/someone/", false},
        {"https://www.instagram.com/someone/reels/", false},
        {"https://example.com/p/abcd/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(IsInvalidInstagramPostAddress(QString::fromLatin1(c.address), web), c.invalid);
    }
}

} // namespace
