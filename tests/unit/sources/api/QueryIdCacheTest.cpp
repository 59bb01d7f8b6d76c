// The query ids kept between runs and the order in which an operation's id is
// chosen: the user's setting, the site's scripts, the cache, the release's own.
#include "sources/api/QueryIdCache.h"
#include "sources/api/QueryIdScan.h"
#include "sources/api/QueryIds.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2026, 11, 30);

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class QueryIdCacheTest : public ::testing::Test {
protected:
    QString Path() const { return CQueryIdCache::FilePathIn(dir.path() + QLatin1Char('/')); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(QueryIdCacheTest, KeepsIdsWithTheirDayForTheNextRun) {
    {
        CQueryIdCache cache(Path());
        EXPECT_TRUE(cache.Remember(kSignedInPostsOperation, u"111"_s, kDay));
        EXPECT_TRUE(cache.Remember(kPostOperation, u"222"_s, kDay.addDays(-3)));
    }
    const CQueryIdCache next(Path());
    ASSERT_TRUE(next.Find(kSignedInPostsOperation));
    EXPECT_EQ(next.Find(kSignedInPostsOperation)->id, u"111"_s);
    EXPECT_EQ(next.Find(kPostOperation)->found, kDay.addDays(-3));
    EXPECT_FALSE(next.Find(kSignedOutPostsOperation));
}

TEST_F(QueryIdCacheTest, ForgetsAnIdOnlyWhileItIsTheOneRefused) {
    CQueryIdCache cache(Path());
    cache.Remember(kPostOperation, u"222"_s, kDay);
    // Another run found a newer id meanwhile: the refusal of the old one leaves it.
    CQueryIdCache(Path()).Remember(kPostOperation, u"333"_s, kDay);
    cache.Forget(kPostOperation, u"222"_s);
    EXPECT_EQ(CQueryIdCache(Path()).Find(kPostOperation)->id, u"333"_s);

    CQueryIdCache current(Path());
    EXPECT_TRUE(current.Forget(kPostOperation, u"333"_s));
    EXPECT_FALSE(CQueryIdCache(Path()).Find(kPostOperation));
}

TEST_F(QueryIdCacheTest, NeverReplacesAFileThatIsNotItsOwn) {
    ASSERT_TRUE(testsupport::WriteAll(Path(), "someone else's notes\n"));
    CQueryIdCache foreign(Path());
    EXPECT_FALSE(foreign.Remember(kPostOperation, u"222"_s, kDay));
    EXPECT_EQ(Contents(Path()), "someone else's notes\n");
    // Still known for the run that found it.
    EXPECT_EQ(foreign.Find(kPostOperation)->id, u"222"_s);

    ASSERT_TRUE(QFile::remove(Path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(Path()).fileName()));
    EXPECT_FALSE(CQueryIdCache(Path()).Remember(kPostOperation, u"222"_s, kDay));
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(QueryIdCacheTest, ChoosesTheSettingThenThePageThenTheCacheThenTheBuiltInId) {
    CQueryIdCache cache(Path());
    cache.Remember(kSignedInPostsOperation, u"500"_s, kDay.addDays(-20));
    CQueryIds ids({{kPostOperation, u"900"_s}}, &cache);

    EXPECT_EQ(ids.Current(kPostOperation).origin, QueryIdOrigin::Setting);
    EXPECT_EQ(ids.Current(kSignedInPostsOperation).id, u"500"_s);
    EXPECT_EQ(ids.Current(kSignedInPostsOperation).origin, QueryIdOrigin::Cache);
    EXPECT_EQ(ids.Current(kSignedOutPostsOperation).id, BuiltInQueryId(kSignedOutPostsOperation));
    EXPECT_EQ(ids.Current(kSignedOutPostsOperation).origin, QueryIdOrigin::BuiltIn);

    ids.Found({{kSignedInPostsOperation, u"600"_s}, {kPostOperation, u"601"_s}}, kDay);
    EXPECT_EQ(ids.Current(kSignedInPostsOperation).id, u"600"_s);
    EXPECT_EQ(ids.Current(kSignedInPostsOperation).origin, QueryIdOrigin::Page);
    EXPECT_EQ(ids.Current(kPostOperation).id, u"900"_s); // the user's word wins
    EXPECT_EQ(CQueryIdCache(Path()).Find(kSignedInPostsOperation)->id, u"600"_s);
}

TEST_F(QueryIdCacheTest, ARefusedIdGivesWayToTheNextAndLeavesTheCache) {
    CQueryIdCache cache(Path());
    cache.Remember(kSignedInPostsOperation, u"500"_s, kDay);
    CQueryIds ids({}, &cache);

    ids.Refused(kSignedInPostsOperation, u"500"_s);
    EXPECT_EQ(ids.Current(kSignedInPostsOperation).origin, QueryIdOrigin::BuiltIn);
    EXPECT_FALSE(CQueryIdCache(Path()).Find(kSignedInPostsOperation));
    // Read again from a page later in the run, it stays refused.
    ids.Found({{kSignedInPostsOperation, u"500"_s}}, kDay);
    EXPECT_EQ(ids.Current(kSignedInPostsOperation).origin, QueryIdOrigin::BuiltIn);

    ids.Refused(kSignedInPostsOperation, BuiltInQueryId(kSignedInPostsOperation));
    EXPECT_TRUE(ids.Current(kSignedInPostsOperation).id.isEmpty());
}
