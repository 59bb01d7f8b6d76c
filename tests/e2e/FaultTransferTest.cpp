// Pictures whose transfer goes wrong: cut connections, short bodies, endless
// redirects, a photo host that refuses, a 1 GiB picture. The broken ones fail
// and are counted, the others are written whole, nothing partial stays.
#include "FaultFixture.h"

#include <QFile>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

// The faults below are set against this size: the short picture announces 6000 + 1000 = 7000
// bytes.
constexpr qsizetype PICTURE_SIZE = 6000;

TEST_F(FaultTest, BrokenTransfersFailAndTheOtherPicturesAreWrittenWhole) {
    const QList<mediapage::ST_ITEM> items = {
        Picture(QStringLiteral("1_6"), QStringLiteral("whole")),
        Picture(QStringLiteral("2_6"), QStringLiteral("reset")),
        Picture(QStringLiteral("3_6"), QStringLiteral("short")),
        Picture(QStringLiteral("4_6"), QStringLiteral("chunkcut")),
        Picture(QStringLiteral("5_6"), QStringLiteral("loop")),
        Picture(QStringLiteral("6_6"), QStringLiteral("last"))};
    // Serves the whole account first; the replies set after it replace those of pictures 2 to 5,
    // while 1 and 6 stay good.
    ServeAccount(items);
    ServePicture(QStringLiteral("2_6"), PictureReply(QStringLiteral("2_6")).CloseAt(3000));
    ServePicture(QStringLiteral("3_6"),
                 PictureReply(QStringLiteral("3_6"))
                     .WithHeader("Content-Length", QByteArray::number(PICTURE_SIZE + 1000)));
    // A chunked body has no Content-Length to compare with, so only the missing end chunk tells
    // that it was cut.
    ServePicture(QStringLiteral("4_6"),
                 PictureReply(QStringLiteral("4_6")).Chunked({4000}).CloseAt(5000));
    const QByteArray loop = PicturePath(QStringLiteral("5_6"));
    // The address redirects to itself, so following it can never reach a picture.
    server.Serve(loop, HttpReply::Redirect(loop));

    const ST_CLIRESULT result = RunFault({});

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("已下载 2 张，失败 4 张")))
        << result.Err().toStdString();
    // The number in a name is the place in the listing, so the four failures leave a gap between 1
    // and 6 instead of moving the last picture up.
    EXPECT_EQ(Pictures(), (QStringList{PictureName(1, QStringLiteral("whole")),
                                       PictureName(6, QStringLiteral("last"))}));
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + PictureName(1, QStringLiteral("whole"))),
              PictureBytes(QStringLiteral("1_6")));
    EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + PictureName(6, QStringLiteral("last"))),
              PictureBytes(QStringLiteral("6_6")));
    // Bounded: one request and the followed redirects, no endless chase.
    const qsizetype loopRequests = server.RequestsTo(loop).size();
    // At least 2 requests prove that the redirect was followed at all; the upper bound proves that
    // the chase was given up.
    EXPECT_GE(loopRequests, 2);
    EXPECT_LE(loopRequests, 12);
    ExpectNothingPartial();
    // The marker is expected on the first picture listed, even though later ones failed.
    ExpectMarkerIsOneOf({QStringLiteral("1_6")});
}

TEST_F(FaultTest, PhotoHostThatRefusesConnectionsFailsEveryPicture) {
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_2"), QStringLiteral("a")),
                                             Picture(QStringLiteral("2_2"), QStringLiteral("b"))};
    ServePages(items);
    // Must outlive the run: its destructor closes the socket, and the port could then go to
    // another program that accepts connections. Port 0 means that the port could not be set up.
    const faultnet::CRefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    // Overwrites the value that follows the option, so FaultArgs must already hold --photo-host
    // with a value after it. The listing still comes from the test server; only the pictures go to
    // the refused port.
    QStringList arguments = FaultArgs({});
    arguments[arguments.indexOf(QStringLiteral("--photo-host")) + 1] =
        QStringLiteral("127.0.0.1:%1").arg(refusing.Port());

    const ST_CLIRESULT result = RunCli(arguments);

    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("已下载 0 张，失败 2 张")))
        << result.Err().toStdString();
    EXPECT_TRUE(Pictures().isEmpty()) << Pictures().join(u' ').toStdString();
    ExpectNothingPartial();
}

TEST_F(FaultTest, GibibytePictureIsWrittenWholeAndRefusedAboveTheMaximum) {
    constexpr qint64 GIB = qint64(1) << 30;
    const QList<mediapage::ST_ITEM> items = {Picture(QStringLiteral("1_1"), QStringLiteral("big"))};
    ServePages(items);
    const QString target = AlbumFolder() + PictureName(1, QStringLiteral("big"));

    // One run of the same picture: how it is sent, the extra options, and the size the file must
    // have afterwards.
    struct SizeCase {
        const char* name;
        HttpReply reply;
        QStringList options;
        qint64 written; // -1: no file
    };
    // The case without a maximum must stay last, because the checks after the loop read the file
    // it leaves. The other two allow 1024 KB, far below the gibibyte, once with the length known
    // from the header and once with it found out only while the chunks arrive.
    const SizeCase cases[] = {
        {"announced, refused before the body",
         HttpReply::Generated(GIB),
         {QStringLiteral("--max-kb"), QStringLiteral("1024")},
         -1},
        {"unannounced, refused while arriving",
         HttpReply::Generated(GIB).Chunked({65536}),
         {QStringLiteral("--max-kb"), QStringLiteral("1024")},
         -1},
        {"no maximum", HttpReply::Generated(GIB), {}, GIB},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServePicture(QStringLiteral("1_1"), c.reply);
        // Each case starts without the save folder, so a file from an earlier one can't pass for
        // its result.
        QDir(save).removeRecursively();

        const ST_CLIRESULT result = RunFault(c.options, 60000);

        ASSERT_TRUE(result.finished);
        // A picture the user's own maximum leaves out is skipped, not failed.
        EXPECT_EQ(result.exitCode, 0) << result.Err().toStdString();
        // Compares two truths: the skip message must appear when no file is expected and must be
        // absent when one is.
        EXPECT_EQ(result.Err().contains(QStringLiteral("跳过 1 张（超出大小限制）")), c.written < 0)
            << result.Err().toStdString();
        // QFileInfo gives size 0 for a missing file, so -1 is raised to 0 here; the next check
        // tells a missing file from an empty one.
        EXPECT_EQ(QFileInfo(target).size(), std::max<qint64>(c.written, 0));
        EXPECT_EQ(QFileInfo::exists(target), c.written >= 0);
        ExpectNothingPartial();
    }
    // The whole file holds the served bytes at its start, middle and end.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Samples 26 bytes at three offsets instead of loading the gibibyte. The last offset,
    // 1073741824 - 26 = 1073741798, makes the read end exactly at the end of the file.
    for (const qint64 at : {qint64(0), GIB / 2 + 7, GIB - 26}) {
        QByteArray expected(26, '\0');
        testsupport::PatternBytes(at, expected.data(), expected.size());
        ASSERT_TRUE(file.seek(at));
        EXPECT_EQ(file.read(26), expected) << at;
    }
    file.close();
    QFile::remove(target); // a gibibyte need not wait for the folder's removal
}

} // namespace
} // namespace e2e
