// Files of the start-up folder that several runs update: each run's update is
// read, merged and written under a lock, so runs ending together keep every
// entry the others wrote, and an entry this run dropped stays dropped.
#include "settings/SettingsStore.h"
#include "sources/AccountIdCache.h"

#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class SharedFilesMergeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Folder() const { return dir_.path() + QDir::separator(); }
    QString IdFile() const { return CAccountIdCache::FilePathIn(Folder()); }

    // Runs every job at once on a thread of its own, after each prepared.
    static void Together(std::vector<std::function<void()>> jobs) {
        std::latch start(std::ptrdiff_t(jobs.size()));
        std::vector<std::thread> threads;
        for (auto& job : jobs)
            threads.emplace_back([&start, &job] {
                start.arrive_and_wait();
                job();
            });
        for (std::thread& thread : threads)
            thread.join();
    }

    QTemporaryDir dir_;
};

TEST_F(SharedFilesMergeTest, RunsEndingTogetherKeepEveryHistoryAddress) {
    SettingsBlock first{};
    LoadSettings(Folder(), first);
    constexpr int runs = 4; // the history holds five
    std::vector<SettingsBlock> blocks(runs);
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < runs; ++i) {
        LoadSettings(Folder(), blocks[i]);
        ASSERT_TRUE(AddHistory(HISTORY_ADDRESS, blocks[i], u"https://x/run%1"_s.arg(i)));
        ASSERT_TRUE(AddHistory(HISTORY_SAVE_PATH, blocks[i], u"/save/%1"_s.arg(i)));
        jobs.push_back([this, &blocks, i] { EXPECT_TRUE(SaveSettingsFile(Folder(), blocks[i])); });
    }
    Together(std::move(jobs));

    SettingsBlock stored{};
    LoadSettings(Folder(), stored);
    for (int i = 0; i < runs; ++i) {
        EXPECT_TRUE(HistoryItems(stored, HISTORY_ADDRESS).contains(u"https://x/run%1"_s.arg(i)));
        EXPECT_TRUE(HistoryItems(stored, HISTORY_SAVE_PATH).contains(u"/save/%1"_s.arg(i)));
    }

    // A run's own new address leads; one the file already holds keeps its place.
    SettingsBlock later = stored;
    ASSERT_TRUE(AddHistory(HISTORY_ADDRESS, later, u"https://x/new"_s));
    ASSERT_TRUE(SaveSettingsFile(Folder(), later));
    SettingsBlock again{};
    LoadSettings(Folder(), again);
    QStringList expected = HistoryItems(stored, HISTORY_ADDRESS);
    expected.prepend(u"https://x/new"_s);
    EXPECT_EQ(HistoryItems(again, HISTORY_ADDRESS), expected.mid(0, HISTORY_ENTRIES));
}

TEST_F(SharedFilesMergeTest, RunsEndingTogetherKeepEveryCachedId) {
    ASSERT_TRUE(testsupport::WriteAll(IdFile(), "older\t1\n"_ba));
    constexpr int runs = 8;
    std::vector<std::unique_ptr<CAccountIdCache>> caches;
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < runs; ++i) {
        caches.push_back(std::make_unique<CAccountIdCache>(IdFile()));
        CAccountIdCache* cache = caches.back().get();
        jobs.push_back(
            [cache, i] { EXPECT_TRUE(cache->Remember(u"acct%1"_s.arg(i), u"10%1"_s.arg(i))); });
    }
    Together(std::move(jobs));

    const CAccountIdCache stored(IdFile());
    EXPECT_EQ(stored.Find(u"older"_s), u"1"_s);
    for (int i = 0; i < runs; ++i)
        EXPECT_EQ(stored.Find(u"acct%1"_s.arg(i)), u"10%1"_s.arg(i));
}

TEST_F(SharedFilesMergeTest, AnIdForgottenInThisRunStaysForgotten) {
    ASSERT_TRUE(testsupport::WriteAll(IdFile(), "wrong\t1\nkept\t2\n"_ba));
    CAccountIdCache ours(IdFile());
    CAccountIdCache other(IdFile());

    // Another run saves after we read the file, the wrong id still in it:
    // our removal wins over the file for that name only.
    ASSERT_TRUE(other.Remember(u"theirs"_s, u"3"_s));
    ours.Forget(u"WRONG"_s);
    EXPECT_TRUE(ours.Find(u"wrong"_s).isEmpty());
    // Still holding "wrong" in memory, the other run's next save keeps it out.
    ASSERT_TRUE(other.Remember(u"later"_s, u"4"_s));

    const CAccountIdCache stored(IdFile());
    EXPECT_TRUE(stored.Find(u"wrong"_s).isEmpty());
    EXPECT_EQ(stored.Find(u"kept"_s), u"2"_s);
    EXPECT_EQ(stored.Find(u"theirs"_s), u"3"_s);
    EXPECT_EQ(stored.Find(u"later"_s), u"4"_s);

    // Looked up again, the right id is remembered once more.
    ASSERT_TRUE(ours.Remember(u"wrong"_s, u"5"_s));
    EXPECT_EQ(CAccountIdCache(IdFile()).Find(u"wrong"_s), u"5"_s);
}

// A file of the cache's name that is not ours is never replaced: the ids of
// the run live in memory, and the user is told why.
TEST_F(SharedFilesMergeTest, AnIdFileThatIsNotOursStaysAsItIs) {
    const QByteArray large = QByteArray("name\t1\n").repeated(4 * 1024 * 1024 / 7 + 1);
    const struct {
        const char* what;
        QByteArray bytes; // empty: a folder stands there
        const char* told;
    } cases[] = {
        {"another program's text", "# my notes\nwrong\t1\n"_ba, "文件内容不是账号编号"},
        {"over its size limit", large, "文件过大"},
        {"a folder", {}, "不是普通文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(IdFile()).removeRecursively();
        QFile::remove(IdFile());
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkdir(IdFile()));
        else
            ASSERT_TRUE(testsupport::WriteAll(IdFile(), c.bytes));

        CAccountIdCache cache(IdFile());
        EXPECT_FALSE(cache.Remember(u"someone"_s, u"42"_s));
        EXPECT_FALSE(cache.Forget(u"wrong"_s));
        EXPECT_EQ(cache.Find(u"someone"_s), u"42"_s);
        EXPECT_TRUE(cache.Problem().contains(QString::fromUtf8(c.told)) &&
                    cache.Problem().contains(QDir::toNativeSeparators(IdFile())))
            << cache.Problem().toStdString();
        if (c.bytes.isEmpty())
            EXPECT_TRUE(QFileInfo(IdFile()).isDir());
        else
            EXPECT_EQ(testsupport::ReadAll(IdFile()), c.bytes);
    }

    // Ours when read, another program's when the run writes: left alone too.
    QDir(IdFile()).removeRecursively();
    ASSERT_TRUE(testsupport::WriteAll(IdFile(), "kept\t2\n"_ba));
    CAccountIdCache cache(IdFile());
    EXPECT_TRUE(cache.Problem().isEmpty());
    ASSERT_TRUE(testsupport::WriteAll(IdFile(), "not ours\n"_ba));
    EXPECT_FALSE(cache.Remember(u"someone"_s, u"42"_s));
    EXPECT_EQ(testsupport::ReadAll(IdFile()), "not ours\n"_ba);
    EXPECT_FALSE(cache.Problem().isEmpty());
}

} // namespace
