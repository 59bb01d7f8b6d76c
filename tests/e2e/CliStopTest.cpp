// Ctrl-C during a kestrel-cli run: the first is the stop button, the second
// ends the transfers at once; neither leaves a partial file or a marker.
#include "CliFixture.h"

#include <QFileInfo>

#include <chrono>
#include <csignal>
#include <thread>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

// Interrupts a running child with SIGINT and checks how it ends and what it leaves on disk. Each
// test first gives the fixture's server replies that stall or come late, then starts the child and
// waits for a known number of requests, so that the signal lands while a transfer is open. The
// expected exit code is 130 throughout, the shell convention of 128 plus signal number 2 for
// SIGINT. The server's request counts then show that nothing new was started after the signal.
constexpr qsizetype PICTURE_SIZE = 64 * 1024;

class CliStopTest : public CliTest {
protected:
    // Six pictures whose replies stall after their first bytes for stallMs.
    void ServeStallingAccount(int stallMs) {
        QList<mediapage::ST_ITEM> items;
        for (int n = 1; n <= 6; ++n)
            items.append(Picture(QStringLiteral("%1_5").arg(n), QStringLiteral("p%1").arg(n)));
        ServePages(items);
        // Only 4096 of the 65536 bytes arrive before the stall, so a transfer cut there and kept
        // would show up as a short file in ExpectOnlyWholePictures.
        for (const mediapage::ST_ITEM& item : items)
            ServePicture(item.id, PictureReply(item.id, PICTURE_SIZE).StallAt(4096, stallMs));
    }

    // Starts a run with two workers and waits until both are inside a picture.
    std::unique_ptr<QProcess> StartAndWaitForTwoPictures() {
        auto process = StartCli(Args({QStringLiteral("--threads"), QStringLiteral("2"),
                                      QStringLiteral("--timeout"), QStringLiteral("30")}));
        // EXPECT rather than ASSERT: the fatal form returns without a value, which does not
        // compile in a function that has to return the process.
        EXPECT_TRUE(server.WaitForRequests(3, 10000)); // the page and two pictures
        // Let the first bytes reach the temporary files.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return process;
    }

    // One stop signal: the two running pictures end whole, no more start, and
    // the exit status is the shell's for that signal.
    void ExpectRunningPicturesEndAfter(int signalNumber, int exitCode) {
        ServeStallingAccount(1500);
        const std::unique_ptr<QProcess> process = StartAndWaitForTwoPictures();

        SendSignal(*process, signalNumber);
        const ST_CLIRESULT result = Finish(*process, 15000);

        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, exitCode) << result.Err().toStdString();
        EXPECT_EQ(PictureRequests(), 2);
        EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
        EXPECT_TRUE(PartFiles().isEmpty()) << PartFiles().join(u' ').toStdString();
        ExpectOnlyWholePictures();
    }

    // Every picture file there is whole.
    void ExpectOnlyWholePictures() const {
        // An empty folder passes, so a case in which no picture finished can use this check as
        // well.
        for (const QString& name : Files(AlbumFolder()))
            EXPECT_EQ(QFileInfo(AlbumFolder() + name).size(), PICTURE_SIZE) << name.toStdString();
    }
};

TEST_F(CliStopTest, FirstCtrlCLetsRunningPicturesEndAndStartsNoMore) {
    ExpectRunningPicturesEndAfter(SIGINT, 130);
}

TEST_F(CliStopTest, SigtermStopsLikeCtrlCAndExitsWith143) {
    ExpectRunningPicturesEndAfter(SIGTERM, 143);
}

TEST_F(CliStopTest, SecondCtrlCEndsAtOnce) {
    // These replies do not end by themselves, so the child can only end in time by cutting them
    // off.
    ServeStallingAccount(HttpReply::kForever);
    const std::unique_ptr<QProcess> process = StartAndWaitForTwoPictures();

    qint64 afterSecondMs = 0;
    const ST_CLIRESULT result = PressCtrlCTwice(*process, afterSecondMs);

    ASSERT_TRUE(result.finished);
    EXPECT_LT(afterSecondMs, 3000);
    EXPECT_EQ(result.exitCode, 130) << result.Err().toStdString();
    EXPECT_EQ(PictureRequests(), 2);
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
    EXPECT_TRUE(PartFiles().isEmpty()) << PartFiles().join(u' ').toStdString();
    ExpectOnlyWholePictures();
}

TEST_F(CliStopTest, CtrlCWhileAPageLoadsDownloadsNothing) {
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_1"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_1"), QStringLiteral("b"))};
    ServeAccount(items);
    // Replaces the page that ServeAccount set up, so it has to come second. Holding the head back
    // for 800 ms keeps the request open when SIGINT goes out.
    server.Serve("/acct", HttpReply::Text(mediapage::Page(items)).DelayHead(800));
    const std::unique_ptr<QProcess> process = StartCli(Args({}));
    ASSERT_TRUE(server.WaitForRequests(1, 10000));

    SendSignal(*process, SIGINT);
    const ST_CLIRESULT result = Finish(*process, 15000);

    EXPECT_EQ(result.exitCode, 130) << result.Err().toStdString();
    EXPECT_EQ(server.RequestCount(), 1); // neither a picture nor a further page
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
}

TEST_F(CliStopTest, SecondCtrlCEndsAStalledPageAtOnce) {
    ServeAccount({Picture(QStringLiteral("1_1"), QStringLiteral("a"))});
    // The page stops after 20 bytes, so the listing does not get a whole page to read pictures
    // from.
    server.Serve(
        "/acct",
        HttpReply::Text(mediapage::Page({Picture(QStringLiteral("1_1"), QStringLiteral("a"))}))
            .StallAt(20, HttpReply::kForever));
    const std::unique_ptr<QProcess> process = StartCli(Args({}));
    ASSERT_TRUE(server.WaitForRequests(1, 10000));

    qint64 afterSecondMs = 0;
    const ST_CLIRESULT result = PressCtrlCTwice(*process, afterSecondMs);

    ASSERT_TRUE(result.finished);
    EXPECT_LT(afterSecondMs, 3000);
    EXPECT_EQ(result.exitCode, 130) << result.Err().toStdString();
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_TRUE(Files(AlbumFolder()).isEmpty());
}

} // namespace
} // namespace e2e
