// kestrel-cli against a hostile server, planted files and signals: a page
// that never ends, pictures that never end, trickle, are HTML or come
// compressed, symlinks planted where our files go, a killed run, a closed
// output pipe, FIFOs for local files, captions full of controls, a disk at its
// floor. Every run ends by itself, in bounded memory, and writes only where
// it should.
#include "FaultFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/stat.h>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

constexpr qint64 ENDLESS = qint64(1) << 40; // a body no test waits for
constexpr qint64 MIB = 1 << 20;

// AddressSanitizer's shadow memory and quarantine come on top of what the
// program itself holds, so a sanitized build gets a wider bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 PEAK_BOUND = 400 * MIB;
#else
constexpr qint64 PEAK_BOUND = 150 * MIB;
#endif

// The largest resident size the process reached so far (VmHWM), in bytes; 0
// once it is gone.
qint64 PeakMemory(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

class HostileTest : public FaultTest {
protected:
    QString Victim() const { return rootDir.path() + QStringLiteral("/victim"); }
    // A file outside the save and profile folders, and a symlink to it at path.
    void PlantLink(const QString& path) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(testsupport::WriteAll(Victim(), "precious"));
        ASSERT_TRUE(QFile::link(Victim(), path));
    }
    static void MakeFifo(const QString& path) {
        QFile::remove(path);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
};

TEST_F(HostileTest, EndlessPageEndsTheListingInBoundedMemory) {
    ServeAccount({Picture(QStringLiteral("1_1"), QStringLiteral("never listed"))});
    server.Serve("/acct", HttpReply::Generated(ENDLESS).Chunked({65536}));
    const std::unique_ptr<QProcess> process = StartCli(FaultArgs({}));
    const qint64 pid = process->processId();
    qint64 peak = 0;
    bool ended = false;
    // Bounded: 60 s at most; VmHWM only grows, so the last look is the peak.
    for (int waited = 0; waited < 60000 && !ended; waited += 20) {
        peak = std::max(peak, PeakMemory(pid));
        ended = process->waitForFinished(20);
    }
    if (!ended)
        Finish(*process, 1000); // kills it

    ASSERT_TRUE(ended);
    ASSERT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, PEAK_BOUND) << peak;
    // Ended by itself, not stopped; how a listing that failed is counted is
    // the run's (a failed listing exits 1 once it is reported as one).
    EXPECT_TRUE(process->exitCode() == 0 || process->exitCode() == 1) << process->exitCode();
    EXPECT_TRUE(Pictures().isEmpty());
    EXPECT_EQ(PictureRequests(), 0);
    ExpectNothingPartial();
}

// One run, a bad picture of every kind beside a good one: each fails with its
// reason or is written as meant, and the run ends in seconds.
TEST_F(HostileTest, PicturesThatNeverEndTrickleOrAreNoPicturesFailWithTheirReason) {
    const CTestTransferLimits limits("picture=1048576,lowspeed=2,pause=1");
    const QList<mediapage::ST_ITEM> items = {
        Picture(QStringLiteral("1_5"), QStringLiteral("endless")),
        Picture(QStringLiteral("2_5"), QStringLiteral("html")),
        Picture(QStringLiteral("3_5"), QStringLiteral("gzip")),
        Picture(QStringLiteral("4_5"), QStringLiteral("drip")),
        Picture(QStringLiteral("5_5"), QStringLiteral("whole"))};
    ServeAccount(items);
    ServePicture(QStringLiteral("1_5"), HttpReply::Generated(ENDLESS).Chunked({65536}));
    ServePicture(QStringLiteral("2_5"), HttpReply::Text("<html><body>请登录</body></html>"));
    ServePicture(QStringLiteral("3_5"), PictureReply(QStringLiteral("3_5")).Gzipped());
    ServePicture(QStringLiteral("4_5"), HttpReply::Generated(ENDLESS).Drip(50, 200));

    const ST_CLIRESULT result = RunFault({}, 40000);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("已下载 2 张，失败 3 张")))
        << result.Err().toStdString();
    for (const QString& reason : {QStringLiteral("1) endless.jpg：图片超过1 MB，已放弃"),
                                  QStringLiteral("2) html.jpg：服务器返回的是网页或文本，不是图片"),
                                  QStringLiteral("4) drip.jpg：传输过慢")})
        EXPECT_TRUE(result.Err().contains(reason)) << reason.toStdString();
    // The last line says the run fell short, and by how much.
    EXPECT_TRUE(result.Err().trimmed().endsWith(QStringLiteral("下载结束：3张图片未能下载")))
        << result.Err().toStdString();
    EXPECT_EQ(Pictures(), (QStringList{PictureName(3, QStringLiteral("gzip")),
                                       PictureName(5, QStringLiteral("whole"))}));
    // Decoded, not the compressed bytes.
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + PictureName(3, QStringLiteral("gzip"))),
              PictureBytes(QStringLiteral("3_5")));
    ExpectNothingPartial();
}

TEST_F(HostileTest, PlantedSymlinksAreReplacedAndTheirTargetsKept) {
    const struct {
        const char* name;
        QString link; // relative to the album folder, or "profile:" + name
        QStringList options;
        bool withAddress;
        QString pictureName = {}; // a picture's name is taken: it goes here, the link stays
    } cases[] = {
        {"picture", QStringLiteral("1) a.jpg"), {}, true, QStringLiteral("1) a(1).jpg")},
        {"marker", QStringLiteral("pic.zub"), {}, true},
        {"original names", QStringLiteral("acct.txt"), {QStringLiteral("--original-names")}, true},
        {"download list", QStringLiteral("acct.lst"), {QStringLiteral("--list-only")}, true},
        {"settings",
         QStringLiteral("profile:soft.dat"),
         {QStringLiteral("--save-settings")},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(save).removeRecursively();
        ServeAccount({Picture(QStringLiteral("1_1"), QStringLiteral("a"))});
        const QString path = c.link.startsWith(QStringLiteral("profile:"))
                                 ? QString(profile + u'/' + c.link.mid(8))
                                 : QString(AlbumFolder() + c.link);
        QFile::remove(path);
        PlantLink(path);

        QStringList arguments = FaultArgs(c.options);
        if (!c.withAddress)
            arguments.removeLast();
        const ST_CLIRESULT result = RunCli(arguments);

        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        EXPECT_EQ(testsupport::ReadAll(Victim()), "precious");
        if (c.pictureName.isEmpty()) {
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            EXPECT_TRUE(QFileInfo(path).isFile());
        } else {
            EXPECT_TRUE(QFileInfo(path).isSymLink());
            EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + c.pictureName),
                      PictureBytes(QStringLiteral("1_1")));
        }
        EXPECT_TRUE(PartFiles().isEmpty());
        QFile::remove(Victim());
    }
}

// How users put albums on another disk: the album folder a symlink they made.
TEST_F(HostileTest, AlbumFolderThatIsASymlinkIsKept) {
    const QString elsewhere = rootDir.path() + QStringLiteral("/other-disk/acct");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(save));
    ASSERT_TRUE(QFile::link(elsewhere, save + QStringLiteral("/acct")));
    ServeAccount({Picture(QStringLiteral("1_1"), QStringLiteral("a"))});

    const ST_CLIRESULT result = RunFault({});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_TRUE(QFileInfo(save + QStringLiteral("/acct")).isSymLink());
    EXPECT_EQ(testsupport::ReadAll(elsewhere + u'/' + PictureName(1, QStringLiteral("a"))),
              PictureBytes(QStringLiteral("1_1")));
}

TEST_F(HostileTest, RunAfterAKilledOneRemovesItsTemporaryFiles) {
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_2"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_2"), QStringLiteral("b"))};
    ServeAccount(items);
    for (const mediapage::ST_ITEM& item : items)
        ServePicture(item.id, PictureReply(item.id).StallAt(3000, HttpReply::kForever));
    const std::unique_ptr<QProcess> process = StartCli(FaultArgs({}));
    for (int waited = 0; PartFiles().size() < 2 && waited < 10000; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(PartFiles().size(), 2);
    SendSignal(*process, SIGKILL);
    Finish(*process, 10000);
    ASSERT_EQ(PartFiles().size(), 2); // what SIGKILL leaves

    for (const mediapage::ST_ITEM& item : items)
        ServePicture(item.id, PictureReply(item.id));
    const ST_CLIRESULT result = RunFault({});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures(), (QStringList{PictureName(1, QStringLiteral("a")),
                                       PictureName(2, QStringLiteral("b"))}));
    ExpectNothingPartial();
}

// `kestrel-cli … 2>&1 | head -c 1`: the pipe closes at the first byte; the run
// goes on to its end and writes its marker.
TEST_F(HostileTest, ClosedOutputPipeDoesNotEndTheRun) {
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_2"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_2"), QStringLiteral("b"))};
    ServeAccount(items);
    // The pictures come late, so most output follows the pipe's end.
    for (const mediapage::ST_ITEM& item : items)
        ServePicture(item.id, PictureReply(item.id).DelayHead(1500));
    QStringList arguments = FaultArgs({});
    arguments.removeAll(QStringLiteral("--quiet"));
    QProcess shell;
    shell.setProcessEnvironment(ChildEnvironment());
    shell.start(QStringLiteral("bash"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("\"$0\" \"$@\" 2>&1 | head -c 1 >/dev/null; "
                                           "exit ${PIPESTATUS[0]}"),
                            testsupport::ProgramPath(QStringLiteral("kestrel-cli"))} +
                    arguments);
    const ST_CLIRESULT result = Finish(shell, 30000);

    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode;
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + QStringLiteral("pic.zub")),
              PictureAddress(QStringLiteral("1_2")).toUtf8());
    EXPECT_EQ(Pictures().size(), 2);
    ExpectNothingPartial();
}

// A FIFO would block a plain open for ever; each is refused with a message.
TEST_F(HostileTest, LocalFilesThatAreFifosStopTheCommandLineWithUsageStatus) {
    const QString fifo = rootDir.path() + QStringLiteral("/cookies.fifo");
    const struct {
        const char* name;
        QString path;
        QStringList options;
    } cases[] = {
        {"soft.dat", profile + QStringLiteral("/soft.dat"), {}},
        {"INI file", profile + QStringLiteral("/下载器扩展设置.ini"), {}},
        {"cookies", fifo, {QStringLiteral("--cookies"), fifo}},
    };
    ServeAccount({Picture(QStringLiteral("1_1"), QStringLiteral("a"))});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFifo(c.path);

        const ST_CLIRESULT result = RunFault(c.options, 10000);

        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.Err().contains(QStringLiteral("不是普通文件"))) << result.err.data();
        EXPECT_EQ(PictureRequests(), 0);
        EXPECT_FALSE(QFileInfo(c.path).isFile()); // left as it was
        QFile::remove(c.path);
    }
}

TEST_F(HostileTest, CaptionControlsAndLineBreaksNeverReachTheNames) {
    ServeAccount({Picture(QStringLiteral("1_3"), QStringLiteral("\x01\x02\x1b[31mRED")),
                  Picture(QStringLiteral("2_3"), QStringLiteral("第一行\n第二行")),
                  Picture(QStringLiteral("3_3"), QStringLiteral("photo\u202Egpj.exe"))});

    const ST_CLIRESULT result = RunFault({});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures(), (QStringList{PictureName(1, QStringLiteral("[31mRED")),
                                       PictureName(2, QStringLiteral("第一行 第二行")),
                                       PictureName(3, QStringLiteral("photogpj.exe"))}));
}

// Each picture answers with four fresh cookies of 4 KB: unbounded, they would
// soon make every request's header larger than libcurl or the server takes.
TEST_F(HostileTest, CookieFloodLeavesEveryPictureWritten) {
    constexpr int kPictures = 100;
    QList<mediapage::ST_ITEM> items;
    for (int i = 0; i < kPictures; ++i)
        items.append(Picture(QStringLiteral("%1_7").arg(i + 1), QStringLiteral("P%1").arg(i)));
    ServePages(items);
    for (int i = 0; i < kPictures; ++i) {
        HttpReply reply = PictureReply(items[i].id);
        for (int k = 0; k < 4; ++k)
            reply.WithHeader("Set-Cookie", "flood" + QByteArray::number(i * 4 + k) + '=' +
                                               QByteArray(4000, 'f') + "; Path=/");
        ServePicture(items[i].id, reply);
    }

    const ST_CLIRESULT result = RunFault({}, 60000);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
    EXPECT_EQ(Pictures().size(), kPictures);
    qsizetype largest = 0;
    for (const testsupport::HttpRequest& request : server.Requests())
        largest = std::max(largest, request.Header("Cookie").size());
    EXPECT_GT(largest, 4000);
    EXPECT_LE(largest, 50 * (4096 + 2));
    ExpectNothingPartial();
}

TEST_F(HostileTest, DiskAtItsFloorStopsStartingPicturesWithOneMessage) {
    const CTestTransferLimits limits(
        "floor=1125899906842624"); // a pebibyte: more than any disk has free
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_3"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_3"), QStringLiteral("b")),
                                             Picture(QStringLiteral("3_3"), QStringLiteral("c"))};
    ServeAccount(items);

    const ST_CLIRESULT result = RunFault({});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_EQ(result.Err().count(QStringLiteral("剩余空间不足1048576 GB")), 1)
        << result.Err().toStdString();
    // The floor also ends the listing, which runs beside the downloads: how
    // many of the three were listed before it did is a matter of timing, but
    // every one listed counts as failed and none as written.
    static const QRegularExpression summary(QStringLiteral("已下载 0 张，失败 [1-3] 张"));
    EXPECT_TRUE(summary.match(result.Err()).hasMatch()) << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 0);
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
    ExpectNothingPartial();
}

} // namespace
} // namespace e2e
