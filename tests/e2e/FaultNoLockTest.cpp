// kestrel-cli on a file system that keeps no locks (NFS without its lock
// daemon, some FUSE mounts), played by the no-lock shim preloaded into it:
// every flock and every record lock (the download archive's SQLite) fails
// with ENOLCK. The run goes on without locks.
#include "FaultFixture.h"

namespace e2e {
namespace {

// Preloads the shim into the programs started while it lives.
class CNoLockShim {
public:
    CNoLockShim() : m_asanOptions(qgetenv("ASAN_OPTIONS")) {
        qputenv("LD_PRELOAD", KESTREL_NOLOCK_SHIM);
        // An ASan build wants its runtime first among the preloaded libraries.
        qputenv("ASAN_OPTIONS", m_asanOptions + ":verify_asan_link_order=0");
    }
    ~CNoLockShim() {
        qunsetenv("LD_PRELOAD");
        if (m_asanOptions.isEmpty())
            qunsetenv("ASAN_OPTIONS");
        else
            qputenv("ASAN_OPTIONS", m_asanOptions);
    }
    CNoLockShim(const CNoLockShim&) = delete;
    CNoLockShim& operator=(const CNoLockShim&) = delete;

private:
    QByteArray m_asanOptions;
};

using FaultNoLockTest = FaultTest;

TEST_F(FaultNoLockTest, RunDownloadsAndSavesWithoutLocksAndLeavesOnlyOtherRunsFiles) {
    QList<mediapage::ST_ITEM> items;
    QStringList expected;
    for (int i = 1; i <= 6; ++i) {
        items.append(
            mediapage::Picture(QStringLiteral("%1_6").arg(i), QStringLiteral("p%1").arg(i)));
        expected.append(PictureName(i, QStringLiteral("p%1").arg(i)));
    }
    ServeAccount(items);
    // What another run may be writing at this moment: no lock tells it apart
    // from a killed run's leftover, so it stays.
    const QString theirPart = QStringLiteral(".kestrel-part-0123456789abcdef");
    const QString theirSave = QStringLiteral(".kestrel-save-fedcba9876543210");
    ASSERT_TRUE(QDir().mkpath(AlbumFolder()));
    ASSERT_TRUE(testsupport::WriteAll(AlbumFolder() + theirPart, "theirs"));
    ASSERT_TRUE(testsupport::WriteAll(profile + u'/' + theirSave, "theirs"));

    const CNoLockShim shim;
    const ST_CLIRESULT result = RunFault(
        {QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--save-settings")});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    // Every picture, and of the temporary files only theirs.
    EXPECT_EQ(Pictures(), QStringList{theirPart} + expected);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + expected[i - 1]),
                  PictureBytes(QStringLiteral("%1_6").arg(i)));
    EXPECT_EQ(Files(profile), (QStringList{theirSave, QStringLiteral("soft.dat")}));
    const ST_CLIRESULT printed =
        RunCli({QStringLiteral("--profile"), profile, QStringLiteral("--print-settings")});
    EXPECT_TRUE(printed.Out().contains(QStringLiteral("\nthreads=3\n"))) << printed.out.data();

    // The archive kept its records there too: a second run fetches nothing.
    server.ClearRequests();
    const ST_CLIRESULT again = RunFault({});
    ASSERT_TRUE(again.finished);
    EXPECT_EQ(again.exitCode, 0) << again.Err().toStdString();
    EXPECT_TRUE(again.Err().contains(QStringLiteral("已有 6 张"))) << again.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 0);
    EXPECT_EQ(Pictures(), QStringList{theirPart} + expected);
}

} // namespace
} // namespace e2e
