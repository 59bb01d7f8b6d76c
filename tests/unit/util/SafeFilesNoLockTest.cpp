// Our files on a file system that keeps no locks: this program runs with the
// no-lock shim preloaded (see tests/support/NoLockShim.c), so every flock
// fails. Writing goes on without the lock; the clean-up removes only what this
// process made and let go of; a file made for a lock that failed otherwise
// does not stay.
#include "QtPrinters.h"
#include "TestSupport.h"
#include "util/FileHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/file.h>

using namespace Qt::StringLiterals;

namespace {

class SafeFilesNoLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QFile probe(Path(u"probe"_s));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        errno = 0;
        // Without the shim this test would prove nothing.
        ASSERT_EQ(::flock(probe.handle(), LOCK_EX | LOCK_NB), -1) << "the shim is not preloaded";
        ASSERT_EQ(errno, ENOLCK);
        probe.close();
        probe.remove();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QStringList Entries() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir folder;
};

TEST_F(SafeFilesNoLockTest, FilesAreWrittenWithoutTheLock) {
    ASSERT_TRUE(ReplaceFileContents(Path(u"pic.zub"_s), "first"_ba));
    ASSERT_TRUE(UpdateFileUnderLock(Path(u"pic.zub"_s), 100,
                                    [](const QByteArray& onDisk) { return onDisk + "+more"; }));
    EXPECT_EQ(testsupport::ReadAll(Path(u"pic.zub"_s)), "first+more"_ba);

    QFile part;
    ASSERT_TRUE(OpenTemporaryBeside(part, Path(u"a.jpg"_s), kPartFileMark));
    ASSERT_EQ(part.write("body"), 4);
    ASSERT_TRUE(CommitTemporary(part, Path(u"a.jpg"_s)));
    EXPECT_EQ(Entries(), (QStringList{u"a.jpg"_s, u"pic.zub"_s}));
}

TEST_F(SafeFilesNoLockTest, CleanUpRemovesOnlyTheLeftoversOfThisProcess) {
    // Another run's file: without locks nothing tells whether it is still written.
    const QString foreign = u".kestrel-part-0123456789abcdef"_s;
    ASSERT_TRUE(testsupport::WriteAll(Path(foreign), "theirs"_ba));
    QFile live;
    ASSERT_TRUE(OpenTemporaryBeside(live, Path(u"b.jpg"_s), kPartFileMark));
    QFile leftover; // written, then let go of without a commit
    ASSERT_TRUE(OpenTemporaryBeside(leftover, Path(u"c.jpg"_s), kSaveFileMark));
    const QString leftoverName = QFileInfo(leftover.fileName()).fileName();
    leftover.close();

    // The clean-up's own look at the leftover takes the number its writer
    // had; that must not make it look open still.
    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 1);

    QStringList expected = {foreign, QFileInfo(live.fileName()).fileName()};
    expected.sort();
    EXPECT_EQ(Entries(), expected);
    EXPECT_FALSE(expected.contains(leftoverName));
    ASSERT_TRUE(CommitTemporary(live, Path(u"b.jpg"_s)));
    EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 0);
    EXPECT_EQ(testsupport::ReadAll(Path(foreign)), "theirs"_ba);
}

TEST_F(SafeFilesNoLockTest, AFileMadeForALockThatFailedIsRemovedAtOnce) {
    // A refusal that is no "not here": the write fails and leaves nothing.
    qputenv("KESTREL_TEST_FLOCK_ERRNO", QByteArray::number(EINVAL));
    QFile part;
    const bool opened = OpenTemporaryBeside(part, Path(u"a.jpg"_s), kPartFileMark);
    const bool replaced = ReplaceFileContents(Path(u"pic.zub"_s), "new"_ba);
    qunsetenv("KESTREL_TEST_FLOCK_ERRNO");
    EXPECT_FALSE(opened);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Entries(), QStringList());
}

} // namespace
