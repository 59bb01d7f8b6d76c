// A disk that is full or turns read-only under a run: the save folder (and
// once the profile folder) on a small tmpfs of the test's own. Failures are
// counted, no partial or temporary file stays, soft.dat is never damaged.
#include "FaultFixture.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

// Runs the command-line program on small tmpfs disks that are full, too small or turned read-only,
// and checks the exit code, the messages and the files left behind. The order inside a test
// matters: the mount comes first because it hides whatever the folder held, then the files the run
// should find are written, and only then does Fill take the remaining space. Where the system does
// not allow mounting, a test skips itself with the reason MountTmpfs left. CReplyGate serves the
// read-only case, holding replies back until the disk has changed.
constexpr qint64 MIB = 1 << 20;

// Holds picture replies back until released; releases itself when it goes,
// so a failing case never leaves a server thread waiting.
class CReplyGate {
public:
    // The state is shared with the handlers, so one still waiting in a server thread keeps it
    // alive after the gate is gone.
    CReplyGate() : m_state(std::make_shared<State>()) {}
    ~CReplyGate() { Release(); }
    CReplyGate(const CReplyGate&) = delete;
    CReplyGate& operator=(const CReplyGate&) = delete;

    // May be called more than once: the destructor calls it again after a test has done so.
    void Release() {
        {
            // The flag changes under the mutex, so a handler cannot miss the notification between
            // testing the flag and going to sleep.
            const std::lock_guard lock(m_state->mutex);
            m_state->open = true;
        }
        m_state->changed.notify_all();
    }
    // A handler that waits for the release, then answers with reply.
    testsupport::HttpHandler Hold(const HttpReply& reply) const {
        // Captures the shared state and a copy of the reply, not the gate itself, so the handler
        // stays valid for as long as the server keeps it.
        return [state = m_state, reply](const testsupport::HttpRequest&) {
            std::unique_lock lock(state->mutex);
            // Returns at once when the gate is already open. After 15 s the reply goes out anyway,
            // so a forgotten release cannot block a server thread for good.
            state->changed.wait_for(lock, std::chrono::seconds(15), [&] { return state->open; });
            return reply;
        };
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
    };
    std::shared_ptr<State> m_state;
};

class FaultDiskTest : public FaultTest {
protected:
    // Mounts a tmpfs on folder (made here); false with skipReason set when
    // this system does not let the test mount.
    bool MountTmpfs(std::optional<faultdisk::CTmpfsMount>& mount, const QString& folder,
                    qint64 size) {
        faultdisk::PrivateMountsForThisThread();
        if (!QDir().mkpath(folder)) {
            skipReason = QStringLiteral("cannot make ") + folder;
            return false;
        }
        // Built in place, so the mount lives in the fixture's member and lasts until the fixture
        // is destroyed.
        mount.emplace(folder, size);
        // Set on success as well; it means something only when the function returns false.
        skipReason = mount->Error() + QStringLiteral(" (needs root and mount rights)");
        return mount->IsMounted();
    }

    QString skipReason;
    // The disks here are tiny: the free-space floor of real runs is off.
    const CTestTransferLimits noFloor{"floor=0"};
    // Declared after the fixture's folders, so unmounted before they go.
    std::optional<faultdisk::CTmpfsMount> saveMount;
    std::optional<faultdisk::CTmpfsMount> profileMount;
};

TEST_F(FaultDiskTest, PicturesLargerThanTheFreeSpaceFailAndLeaveNothingBehind) {
    // The skip stands in the test body because GTEST_SKIP returns only from the function it is
    // written in; inside MountTmpfs it would not end the test.
    if (!MountTmpfs(saveMount, save, MIB))
        GTEST_SKIP() << skipReason.toStdString();
    const QList<mediapage::ST_ITEM> items = {
        Picture(QStringLiteral("1_4"), QStringLiteral("announced")),
        Picture(QStringLiteral("2_4"), QStringLiteral("small")),
        Picture(QStringLiteral("3_4"), QStringLiteral("unannounced")),
        Picture(QStringLiteral("4_4"), QStringLiteral("tiny"))};
    ServeAccount(items);
    // Each large picture is twice the size of the whole disk, so it cannot fit whatever else is
    // stored. These replies replace the ones ServeAccount set, so they come after it.
    ServePicture(QStringLiteral("1_4"), HttpReply::Generated(2 * MIB));
    // A chunked reply carries no Content-Length, so the lack of space can only show while the body
    // is being written.
    ServePicture(QStringLiteral("3_4"), HttpReply::Generated(2 * MIB).Chunked({65536}));

    // One worker: each small picture follows a failed large one, so it only
    // fits when the failed one gave its space back.
    const ST_CLIRESULT result = RunFault({QStringLiteral("--threads"), QStringLiteral("1")});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    // The summary has to count two pictures downloaded and two failed.
    EXPECT_TRUE(result.Err().contains(QStringLiteral("已下载 2 张，失败 2 张")))
        << result.Err().toStdString();
    EXPECT_EQ(Pictures(), (QStringList{PictureName(2, QStringLiteral("small")),
                                       PictureName(4, QStringLiteral("tiny"))}));
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + PictureName(2, QStringLiteral("small"))),
              PictureBytes(QStringLiteral("2_4")));
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + PictureName(4, QStringLiteral("tiny"))),
              PictureBytes(QStringLiteral("4_4")));
    ExpectNothingPartial();
    // The only address allowed in the marker is that of the first listed picture, although that
    // picture itself failed; no marker at all passes too.
    ExpectMarkerIsOneOf({QStringLiteral("1_4")});
}

TEST_F(FaultDiskTest, ListFileOntoAFullDiskFailsWithoutAPartialFile) {
    if (!MountTmpfs(saveMount, save, 64 * 1024))
        GTEST_SKIP() << skipReason.toStdString();
    ServePages({Picture(QStringLiteral("1_2"), QStringLiteral("a")),
                Picture(QStringLiteral("2_2"), QStringLiteral("b"))});
    // Fill has to take some space, or the disk was not filled by this test and the case would
    // prove nothing.
    ASSERT_GT(saveMount->Fill(QStringLiteral("filler")), 0);

    const ST_CLIRESULT result = RunFault({QStringLiteral("--list-only")});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_EQ(Files(AlbumFolder()), QStringList()); // neither the list nor a piece of it
    // The reason names the file that could not be written.
    EXPECT_TRUE(result.Err().contains(QStringLiteral("无法写入下载列表")) &&
                result.Err().contains(QStringLiteral("acct.lst")))
        << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 0);
    ExpectNothingPartial();
}

TEST_F(FaultDiskTest, OriginalNamesOntoAFullDiskLeaveNoEmptyFile) {
    if (!MountTmpfs(saveMount, save, 64 * 1024))
        GTEST_SKIP() << skipReason.toStdString();
    ServeAccount({Picture(QStringLiteral("1_2"), QStringLiteral("a")),
                  Picture(QStringLiteral("2_2"), QStringLiteral("b"))});
    // The folder is made while there is room, so the run does not depend on creating it on a full
    // disk and gets as far as writing the names file.
    ASSERT_TRUE(QDir().mkpath(AlbumFolder()));
    ASSERT_GT(saveMount->Fill(QStringLiteral("filler")), 0);

    const ST_CLIRESULT result = RunFault({QStringLiteral("--original-names")});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    const QString names = AlbumFolder() + QStringLiteral("acct.txt");
    // Either there is no names file or it holds more than two bytes; anything shorter counts as
    // empty here.
    EXPECT_TRUE(!QFileInfo::exists(names) || QFileInfo(names).size() > 2)
        << QFileInfo(names).size();
    ExpectNothingPartial();
}

TEST_F(FaultDiskTest, MarkerOfThePreviousRunSurvivesAFullDisk) {
    if (!MountTmpfs(saveMount, save, 64 * 1024))
        GTEST_SKIP() << skipReason.toStdString();
    // The id 0_2 is not among the pictures served below, so a marker rewritten by this run could
    // not be mistaken for the old one.
    const QByteArray previous = PictureAddress(QStringLiteral("0_2")).toUtf8();
    ASSERT_TRUE(testsupport::WriteAll(AlbumFolder() + QStringLiteral("pic.zub"), previous));
    ServeAccount({Picture(QStringLiteral("1_2"), QStringLiteral("a")),
                  Picture(QStringLiteral("2_2"), QStringLiteral("b"))});
    ASSERT_GT(saveMount->Fill(QStringLiteral("filler")), 0);

    const ST_CLIRESULT result = RunFault({});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(Pictures().isEmpty()) << Pictures().join(u' ').toStdString();
    // Byte for byte the old address: a marker emptied or cut short by a failed write would differ.
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("pic.zub")), previous);
    ExpectNothingPartial();
}

TEST_F(FaultDiskTest, SettingsSavedOntoAFullDiskKeepTheOldSoftDat) {
    const QString fullProfile = rootDir.path() + QStringLiteral("/profile");
    if (!MountTmpfs(profileMount, fullProfile, 256 * 1024))
        GTEST_SKIP() << skipReason.toStdString();
    // The new mount starts empty, so it needs its own copy of the settings file. Its 19808 bytes
    // fit easily into 256 KiB before the disk is filled.
    ASSERT_TRUE(testsupport::WriteAll(fullProfile + QStringLiteral("/soft.dat"), settingsBefore));
    ASSERT_GT(profileMount->Fill(QStringLiteral("filler")), 0);
    const QStringList onFullDisk = {QStringLiteral("--profile"), fullProfile};

    const ST_CLIRESULT saved =
        RunCli(onFullDisk + QStringList{QStringLiteral("--threads"), QStringLiteral("7"),
                                        QStringLiteral("--save-settings")});
    ASSERT_TRUE(saved.finished);

    EXPECT_EQ(testsupport::ReadAll(fullProfile + QStringLiteral("/soft.dat")), settingsBefore);
    // The whole folder is compared, so a temporary file left by the failed save would appear as a
    // third name.
    EXPECT_EQ(QDir(fullProfile).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("filler"), QStringLiteral("soft.dat")}));
    const ST_CLIRESULT printed =
        RunCli(onFullDisk + QStringList{QStringLiteral("--print-settings")});
    // The old value 5 is read back, not the 7 of the failed save. The line breaks on both sides
    // keep a longer key or a value such as 50 from matching.
    EXPECT_TRUE(printed.Out().contains(QStringLiteral("\nthreads=5\n"))) << printed.out.data();
}

// Settings that could not be stored are reported, not passed over in silence.
TEST_F(FaultDiskTest, SettingsThatCannotBeSavedAreReported) {
    const QString fullProfile = rootDir.path() + QStringLiteral("/profile");
    if (!MountTmpfs(profileMount, fullProfile, 256 * 1024))
        GTEST_SKIP() << skipReason.toStdString();
    ASSERT_TRUE(testsupport::WriteAll(fullProfile + QStringLiteral("/soft.dat"), settingsBefore));
    ASSERT_GT(profileMount->Fill(QStringLiteral("filler")), 0);

    // The same failed save as in the case before, seen from the user's side: a non-zero exit code
    // and some text on the error output, whatever its wording.
    const ST_CLIRESULT saved =
        RunCli({QStringLiteral("--profile"), fullProfile, QStringLiteral("--threads"),
                QStringLiteral("7"), QStringLiteral("--save-settings")});

    ASSERT_TRUE(saved.finished);
    EXPECT_NE(saved.exitCode, 0);
    EXPECT_FALSE(saved.err.isEmpty());
}

TEST_F(FaultDiskTest, SaveFolderTurningReadOnlyFailsThePicturesStillToCome) {
    if (!MountTmpfs(saveMount, save, 4 * MIB))
        GTEST_SKIP() << skipReason.toStdString();
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_3"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_3"), QStringLiteral("b")),
                                             Picture(QStringLiteral("3_3"), QStringLiteral("c"))};
    ServeAccount(items);
    CReplyGate gate;
    for (const QString& id : {QStringLiteral("2_3"), QStringLiteral("3_3")})
        server.Serve(PicturePath(id), gate.Hold(PictureReply(id)));
    const QString first = AlbumFolder() + PictureName(1, QStringLiteral("a"));

    // Without the archive: its open database would keep the remount below
    // from taking place (a disk the kernel turns read-only does not wait).
    const std::unique_ptr<QProcess> process = StartCli(FaultArgs(
        {QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--no-archive")}));
    ASSERT_TRUE(server.WaitForRequests(4, 10000)); // the page and the three pictures
    for (int waited = 0; !QFileInfo::exists(first) && waited < 10000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(QFileInfo::exists(first));
    ASSERT_TRUE(saveMount->SetReadOnly(true)) << saveMount->Error().toStdString();
    gate.Release();
    const ST_CLIRESULT result = Finish(*process, 15000);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("已下载 1 张，失败 2 张")))
        << result.Err().toStdString();
    EXPECT_EQ(Pictures(), QStringList{PictureName(1, QStringLiteral("a"))});
    EXPECT_EQ(testsupport::ReadAll(first), PictureBytes(QStringLiteral("1_3")));
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
    ExpectNothingPartial();
}

} // namespace
} // namespace e2e
