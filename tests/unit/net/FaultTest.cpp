// The request engine against faults of the network and of the disk: a failed
// download never touches the file already there and leaves no temporary file,
// a full or read-only disk fails the request cleanly, every wait is bounded
// by its time-out and ended at once by the cancel flag.
#include "EngineFixture.h"

#include "FaultMount.h"
#include "FaultRefusingPort.h"
#include "TestSupport.h"
#include "net/FetchURL.h"

#include <QFileInfo>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using testsupport::HttpReply;
using Clock = std::chrono::steady_clock;

namespace {

constexpr qint64 KIB = 1024;
// No served body equals this text, so finding it afterwards proves that the old file was not
// replaced.
const QByteArray PREVIOUS = "the picture of the previous run";

class FaultEngineTest : public EngineTest {
protected:
    FaultEngineTest() {
        // Twenty seconds is far beyond the limits that the cases put on elapsed time, so a wait
        // that merely timed out cannot pass for a prompt end. Cases about time-outs set shorter
        // ones themselves.
        request.stepTimeout = 20000;
        request.readTimeout = 20000;
    }

    // A tmpfs of size on a folder of its own inside the case's folder; false
    // with skipReason set when this system does not let the test mount.
    bool MountDisk(qint64 size) {
        faultdisk::PrivateMountsForThisThread();
        diskFolder = folder.filePath(QStringLiteral("disk"));
        if (!QDir().mkpath(diskFolder))
            return false;
        disk.emplace(diskFolder, size);
        // Put together on success too; callers read it after a false return.
        skipReason = disk->Error().toStdString() + " (needs root and mount rights)";
        return disk->IsMounted();
    }
    QStringList DiskEntries() const {
        return QDir(diskFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The target holds an earlier download.
    void KeepPreviousFile(const QString& target) {
        // Also makes the file the target of the request, so a later Send aims at the very file
        // that has to survive.
        request.outputFile = target;
        ASSERT_TRUE(testsupport::WriteAll(target, PREVIOUS));
    }

    QString diskFolder;
    std::string skipReason;
    std::optional<faultdisk::CTmpfsMount> disk; // unmounted before the case's folder goes
};

// The last two fields have defaults that suit most cases: 0 sets no maximum, and refusedHost
// exchanges the server's address for that of a port which refuses connections.
struct FailedFileCase {
    const char* name;
    HttpReply reply;
    std::uint32_t maxKB = 0;
    bool refusedHost = false;
};

void PrintTo(const FailedFileCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedDownload : public FaultEngineTest,
                       public ::testing::WithParamInterface<FailedFileCase> {};

TEST_P(FailedDownload, LeavesThePreviousFileAsItWas) {
    const FailedFileCase& c = GetParam();
    server.Serve("/pic.jpg", c.reply);
    KeepPreviousFile(FilePath("pic.jpg"));
    request.maxSizeKB = c.maxKB;
    // Replaces the fixture's long time-outs, so the two replies that stall for ever end after a
    // fraction of a second.
    request.stepTimeout = 300;
    request.readTimeout = 300;
    const faultnet::CRefusingPort refusing;
    request.address =
        c.refusedHost ? refusing.Url(QStringLiteral("/pic.jpg")) : server.Url("/pic.jpg");

    // Called directly because Send would overwrite the address just chosen with one of the test
    // server.
    EXPECT_FALSE(source.SendRequest(request, 3));
    EXPECT_EQ(testsupport::ReadAll(request.outputFile), PREVIOUS);
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("pic.jpg")});
}

// The bodies break off in different ways: 20000 of 50000 bytes, 5000 where 9000 were announced, or
// 3000, inside the second chunk of 2000. With a maximum of 2 KB and chunks of 1000 bytes, the
// limit is passed in the third chunk; no length was announced, so counting has to find it. The
// redirect loop leads back to its own address, so it ends by the engine giving up.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedDownload,
    ::testing::Values(
        FailedFileCase{"ResetMidBody", HttpReply::Generated(50000).CloseAt(20000)},
        FailedFileCase{"ShorterThanAnnounced",
                       HttpReply::Generated(5000).WithHeader("Content-Length", "9000")},
        FailedFileCase{"ChunkedCutMidChunk",
                       HttpReply::Generated(5000).Chunked({2000}).CloseAt(3000)},
        FailedFileCase{"RedirectLoop", HttpReply::Redirect("/pic.jpg")},
        // A photo host must not make the program copy a local file into the album.
        FailedFileCase{"RedirectToALocalFile", HttpReply::Redirect("file:///etc/hostname")},
        FailedFileCase{"NegativeLength",
                       HttpReply::Generated(5000).WithHeader("Content-Length", "-5")},
        FailedFileCase{"ErrorStatus", HttpReply::Text("<h1>gone</h1>", 404)},
        FailedFileCase{"AboveMaximumWhileArriving", HttpReply::Generated(5000).Chunked({1000}), 2},
        FailedFileCase{"BodyStalledPastTheReadTimeout",
                       HttpReply::Generated(5000).StallAt(1000, HttpReply::kForever)},
        FailedFileCase{"HeadStalledPastTheStepTimeout",
                       HttpReply::Text("late").DelayHead(HttpReply::kForever)},
        FailedFileCase{"HostRefusesTheConnection", HttpReply::Text("unused"), 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultEngineTest, BodyLargerThanTheFreeSpaceFailsAndGivesTheSpaceBack) {
    if (!MountDisk(256 * KIB))
        GTEST_SKIP() << skipReason;
    const QString target = diskFolder + QStringLiteral("/pic.jpg");
    // The first body announces that it is four times the size of the disk. The second does not, so
    // the disk fills up while it is being written.
    for (const HttpReply& tooLarge :
         {HttpReply::Generated(1024 * KIB), HttpReply::Generated(1024 * KIB).Chunked({65536})}) {
        server.Serve("/large.jpg", tooLarge);
        KeepPreviousFile(target);
        EXPECT_FALSE(Send("/large.jpg"));
        EXPECT_EQ(testsupport::ReadAll(target), PREVIOUS);
        EXPECT_EQ(DiskEntries(), QStringList{QStringLiteral("pic.jpg")});
    }
    // Fits only when the failed bodies' space came back.
    server.Serve("/fits.jpg", HttpReply::Generated(200 * KIB));
    ASSERT_TRUE(Send("/fits.jpg"));
    EXPECT_EQ(QFileInfo(target).size(), 200 * KIB);
    EXPECT_EQ(DiskEntries(), QStringList{QStringLiteral("pic.jpg")});
}

// The free space is looked at again as the file grows: a body of unknown
// length that would take the disk under its floor ends there.
TEST_F(FaultEngineTest, FileGrowingPastTheDiskFloorFailsWhileWriting) {
    constexpr qint64 MIB = 1024 * KIB;
    if (!MountDisk(64 * MIB))
        GTEST_SKIP() << skipReason;
    const QString target = diskFolder + QStringLiteral("/pic.jpg");
    request.outputFile = target;
    // The disk offers 64 MiB, so the floor of 40 leaves 24 to write. The body of 48 would fit on
    // the disk itself, which makes the floor, and not a full disk, the cause of the failure.
    request.diskFloorBytes = 40 * MIB; // met at the start, not after 24 MiB more
    server.Serve("/large.jpg", HttpReply::Generated(48 * MIB).Chunked({65536}));

    EXPECT_FALSE(Send("/large.jpg"));

    EXPECT_EQ(source.Failure(), RequestFailure::LowDiskSpace);
    EXPECT_GE(source.BodyBytes(), 24 * MIB);
    // The request ends before the whole body has come, so the free space was looked at during the
    // transfer and not just at its end.
    EXPECT_LT(source.BodyBytes(), 48 * MIB);
    EXPECT_TRUE(DiskEntries().isEmpty());
}

TEST_F(FaultEngineTest, WorkersFillingTheDiskTogetherLeaveOnlyWholeFiles) {
    if (!MountDisk(256 * KIB))
        GTEST_SKIP() << skipReason;
    // Five files of 100 KiB need 500 on a disk of 256, so at most two can be whole at the same
    // time.
    constexpr int kWorkers = 5;
    constexpr qint64 kSize = 100 * KIB;
    server.ServePrefix("/pic/", HttpReply::Generated(kSize).Chunked({8192}));
    std::atomic<int> written{0};
    std::vector<std::thread> workers;
    for (int n = 0; n < kWorkers; ++n) {
        // The number is copied because the loop changes it while the threads run. The rest is
        // taken by reference, which holds because the threads are joined before those variables
        // go.
        workers.emplace_back([&, n] {
            // Every worker has a request and a fetch object of its own; they share the server, the
            // disk and the atomic counter.
            ST_URLREQUEST own(server.Url(QStringLiteral("/pic/%1").arg(n)),
                              QStringLiteral("%1/%2.jpg").arg(diskFolder).arg(n), 5000);
            CURLSource2 fetch;
            written += fetch.SendRequest(own, 3) ? 1 : 0;
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    // They cannot all fit; which (if any) did depends on how the writes interleaved.
    EXPECT_LT(written.load(), kWorkers);
    const QStringList files = DiskEntries();
    // Equal counts rule out both a partial file left by a failed worker and a success reported
    // without a file.
    EXPECT_EQ(files.size(), written.load()) << files.join(u' ').toStdString();
    for (const QString& name : files)
        EXPECT_EQ(QFileInfo(diskFolder + u'/' + name).size(), kSize) << name.toStdString();
}

TEST_F(FaultEngineTest, ReadOnlyFolderFailsTheDownloadAndKeepsThePreviousFile) {
    if (!MountDisk(256 * KIB))
        GTEST_SKIP() << skipReason;
    const QString target = diskFolder + QStringLiteral("/pic.jpg");
    KeepPreviousFile(target);
    server.Serve("/pic.jpg", HttpReply::Generated(5000));
    // This has to follow the writing of the earlier file, which needs a writable disk.
    ASSERT_TRUE(disk->SetReadOnly(true)) << disk->Error().toStdString();

    EXPECT_FALSE(Send("/pic.jpg"));
    EXPECT_EQ(testsupport::ReadAll(target), PREVIOUS);
    EXPECT_EQ(DiskEntries(), QStringList{QStringLiteral("pic.jpg")});

    ASSERT_TRUE(disk->SetReadOnly(false)) << disk->Error().toStdString();
    // The same request succeeds once the disk is writable again, so the read-only state alone
    // caused the failure, and the fetch object is still usable after it.
    EXPECT_TRUE(Send("/pic.jpg"));
    EXPECT_EQ(QFileInfo(target).size(), 5000);
}

TEST_F(FaultEngineTest, PageThatNeverEndsFailsAfterTheReadTimeout) {
    const QByteArray page = QByteArray("{\"items\":[") + QByteArray(20000, 'x') + "]}";
    server.Serve("/acct", HttpReply::Text(page).Gzipped().StallAt(40, HttpReply::kForever));
    request.readTimeout = 400;
    // Without a delay between attempts, the measured time reflects the read time-out of 400 ms and
    // not pauses.
    request.retryDelay = 0;
    request.address = server.Url("/acct");
    const auto start = Clock::now();

    EXPECT_FALSE(FetchURL(request, source, 0));
    EXPECT_GE(MillisecondsSince(start), 400);
    EXPECT_LT(MillisecondsSince(start), 2500);
    // Bytes are counted as they came over the wire, still packed. A gzip header takes 10 bytes, so
    // 40 are enough to recognise the format.
    EXPECT_EQ(source.BodyBytes(), 40);
    EXPECT_TRUE(source.IsGzip());
}

// Where a transfer can wait: the cancel flag (the second Ctrl-C) ends each at
// once, however long the time-outs.
enum class Wait { Connect, Head, PageBody, FileBody };

class CancelledWait : public FaultEngineTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(CancelledWait, EndsAtOnce) {
    // Declared outside the switch so that the port stays stalled until the request is over; just
    // the connect case creates it.
    std::optional<testsupport::StalledConnectPort> stalled;
    server.Serve("/head", HttpReply::Text("late").DelayHead(HttpReply::kForever));
    server.Serve("/body", HttpReply::Generated(50000).StallAt(1000, HttpReply::kForever));
    switch (GetParam()) {
    case Wait::Connect:
        stalled.emplace();
        // Where the connect completes there is no wait to cancel. Skipping here is also early
        // enough that no thread is running yet.
        if (!stalled->IsStalled())
            GTEST_SKIP() << "this system completes connects beyond the listen backlog";
        request.address = stalled->Url("/x");
        break;
    case Wait::Head:
        request.address = server.Url("/head");
        break;
    case Wait::FileBody:
        // A file body differs from a page body in having a target, so it sets one and shares the
        // address below.
        request.outputFile = FilePath("pic.jpg");
        [[fallthrough]];
    case Wait::PageBody:
        request.address = server.Url("/body");
        break;
    }
    std::atomic<bool> cancel{false};
    // The request keeps a pointer, so the flag has to outlive the send and the thread that sets
    // it.
    request.cancel = &cancel;
    std::thread stopper([&] {
        // Gives the request time to reach the wait under test before the flag is set.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const auto start = Clock::now();

    // An expectation, not an assertion: returning here would destroy a thread that is not joined,
    // which ends the whole program.
    EXPECT_FALSE(source.SendRequest(request, 0));
    stopper.join();
    // The flag comes after about 300 ms, which leaves some 1200 for the request to notice it,
    // against time-outs of 20 seconds.
    EXPECT_LT(MillisecondsSince(start), 1500);
    EXPECT_TRUE(FolderEntries().isEmpty()) << FolderEntries().join(u' ').toStdString();
}

std::string WaitName(const ::testing::TestParamInfo<Wait>& info) {
    switch (info.param) {
    case Wait::Connect:
        return "Connect";
    case Wait::Head:
        return "Head";
    case Wait::PageBody:
        return "PageBody";
    case Wait::FileBody:
        return "FileBody";
    }
    // Reached by no listed value; it gives the function a result on every path.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Waits, CancelledWait,
                         ::testing::Values(Wait::Connect, Wait::Head, Wait::PageBody,
                                           Wait::FileBody),
                         WaitName);

} // namespace
