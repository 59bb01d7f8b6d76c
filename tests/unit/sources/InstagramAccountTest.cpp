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
    EXPECT_EQ(record.pictureCount, -1);
    EXPECT_EQ(record.albumFlags, 0);
    EXPECT_EQ(record.ratingCount, 0u);
    EXPECT_EQ(record.secondRankingCount, 0u);
}

} // namespace
