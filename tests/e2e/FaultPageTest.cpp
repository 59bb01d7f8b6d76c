// Media pages that go wrong: a damaged gzip stream, a page cut off or stalled
// mid-transfer, a server that never sends its status line. The listing ends
// with what arrived whole, and the run ends.
#include "FaultFixture.h"

#include <QElapsedTimer>

#include <zlib.h>

#include <csignal>

using mediapage::Picture;
using testsupport::HttpReply;

namespace e2e {
namespace {

// What zlib makes of the start of a gzip stream: the text up to the break.
QByteArray InflatedStart(const QByteArray& gzip) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    QByteArray out(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    stream.avail_in = uInt(gzip.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    inflate(&stream, Z_SYNC_FLUSH);
    out.truncate(qsizetype(stream.total_out));
    inflateEnd(&stream);
    return out;
}

QString CaptionOf(int number) {
    return QStringLiteral("caption %1 of the damaged page").arg(number);
}

// Pictures first, first + 1, ... in listing order.
QList<mediapage::ST_ITEM> NumberedPictures(int count, int first = 1) {
    QList<mediapage::ST_ITEM> items;
    for (int n = first; n < first + count; ++n)
        items.append(Picture(QStringLiteral("%1_9").arg(n), CaptionOf(n)));
    return items;
}

TEST_F(FaultTest, DamagedGzipPageListsThePicturesBeforeTheBreak) {
    const QList<mediapage::ST_ITEM> items = NumberedPictures(8);
    const QByteArray page = mediapage::Page(items);
    const QByteArray gzip = testsupport::Compress(page);
    for (const qsizetype kept : {gzip.size() / 2, qsizetype(12)}) {
        SCOPED_TRACE(kept);
        QDir(save).removeRecursively();
        server.ClearRequests();
        HttpReply reply = HttpReply::Text(page);
        reply.body = gzip.left(kept);
        reply.headers.emplace_back("Content-Encoding", "gzip");
        server.Serve("/acct", reply);
        server.Serve("/acct/media", HttpReply::Text(mediapage::EndPage()));
        for (const mediapage::ST_ITEM& item : items)
            ServePicture(item.id, PictureReply(item.id));
        // Items whose text arrived whole; the one cut by the break may go either way.
        const QByteArray arrived = InflatedStart(reply.body);
        qsizetype whole = 0;
        while (whole < items.size() && arrived.contains(mediapage::Item(items.at(whole))))
            ++whole;
        ASSERT_LT(whole, items.size()) << "the break must fall inside the items";

        const ST_CLIRESULT result = RunFault({});

        ASSERT_TRUE(result.finished);
        EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.Err().toStdString();
        const QStringList pictures = Pictures();
        for (qsizetype i = 0; i < whole; ++i) {
            const QString name = PictureName(int(i + 1), CaptionOf(int(i + 1)));
            EXPECT_TRUE(pictures.contains(name)) << name.toStdString();
            EXPECT_EQ(testsupport::ReadAll(AlbumFolder() + name), PictureBytes(items.at(i).id));
        }
        EXPECT_LE(pictures.size(), whole + 1);
        for (qsizetype i = whole + 1; i < items.size(); ++i)
            EXPECT_TRUE(server.RequestsTo(PicturePath(items.at(i).id)).isEmpty()) << i;
        ExpectNothingPartial();
    }
}

TEST_F(FaultTest, PageCutOffMidTransferEndsTheListingWithTheEarlierPages) {
    const QList<mediapage::ST_ITEM> first = NumberedPictures(2);
    const QList<mediapage::ST_ITEM> second = NumberedPictures(6, 3);
    ServeAccount(first + second);
    server.Serve("/acct", HttpReply::Text(mediapage::Page(first)));
    const HttpReply cut = HttpReply::Text(mediapage::Page(second)).Gzipped();
    server.Serve("/acct/media", HttpReply(cut).CloseAt(cut.body.size() / 2));

    const ST_CLIRESULT result = RunFault({});

    // The pictures of the first page are kept; the album is reported as cut
    // short and leaves no marker, so the next run still reaches the rest.
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString();
    EXPECT_TRUE(result.Err().contains(QStringLiteral("以下相册未能完整获取")))
        << result.Err().toStdString();
    EXPECT_EQ(Pictures(),
              (QStringList{PictureName(1, CaptionOf(1)), PictureName(2, CaptionOf(2))}));
    EXPECT_EQ(PictureRequests(), 2);
    ExpectNothingPartial();
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
}

// Pages are read with fixed 20 s time-outs, so this case takes that long.
TEST_F(FaultTest, PageThatNeverEndsIsBoundByTheReadTimeout) {
    const QList<mediapage::ST_ITEM> first = NumberedPictures(2);
    ServeAccount(first);
    server.Serve("/acct/media", HttpReply::Text(mediapage::Page(NumberedPictures(4, 3)))
                                    .Gzipped()
                                    .StallAt(100, HttpReply::kForever));
    QElapsedTimer timer;
    timer.start();

    const ST_CLIRESULT result = RunFault({}, 40000);

    ASSERT_TRUE(result.finished);
    EXPECT_GE(timer.elapsed(), 19000);
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_EQ(result.exitCode, 1) << result.Err().toStdString(); // cut short, and said so
    EXPECT_EQ(Pictures().size(), 2);
    ExpectNothingPartial();
}

TEST_F(FaultTest, SecondCtrlCEndsAPageThatNeverSendsItsStatusLine) {
    ServeAccount(NumberedPictures(2));
    server.Serve(
        "/acct",
        HttpReply::Text(mediapage::Page(NumberedPictures(2))).DelayHead(HttpReply::kForever));
    const std::unique_ptr<QProcess> process = StartCli(FaultArgs({}));
    ASSERT_TRUE(server.WaitForRequests(1, 10000));

    qint64 afterSecondMs = 0;
    const ST_CLIRESULT result = PressCtrlCTwice(*process, afterSecondMs);

    ASSERT_TRUE(result.finished);
    EXPECT_LT(afterSecondMs, 3000);
    EXPECT_EQ(result.exitCode, 130) << result.Err().toStdString();
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_TRUE(Pictures().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(AlbumFolder() + QStringLiteral("pic.zub")));
    ExpectNothingPartial();
}

// A listing page redirected to a local file or an FTP server is no account
// without pictures: the listing fails, naming where the redirect led.
TEST_F(FaultTest, ListingRedirectedToNoWebAddressFailsNamingTheTarget) {
    for (const QByteArray target : {"file:///etc/passwd", "ftp://127.0.0.1/x.json"}) {
        SCOPED_TRACE(target.toStdString());
        const QString named =
            QStringLiteral("重定向到了不支持的地址：") + QString::fromLatin1(target);
        server.Serve("/acct", HttpReply::Redirect(target));
        const ST_CLIRESULT legacy = RunFault({});
        ASSERT_TRUE(legacy.finished);
        EXPECT_EQ(legacy.exitCode, 1) << legacy.Err().toStdString();
        EXPECT_TRUE(legacy.Err().contains(QStringLiteral("acct：") + named))
            << legacy.Err().toStdString();

        // Every route of the web API answers so.
        server.ServePrefix("/api/", HttpReply::Redirect(target));
        const ST_CLIRESULT api = RunCli(Args({QStringLiteral("--listing"), QStringLiteral("api"),
                                              QStringLiteral("--api-base"), server.Url("/api")}));
        ASSERT_TRUE(api.finished);
        EXPECT_EQ(api.exitCode, 1) << api.Err().toStdString();
        EXPECT_TRUE(api.Err().contains(named)) << api.Err().toStdString();
        EXPECT_FALSE(api.Err().contains(QStringLiteral("网络错误"))) << api.Err().toStdString();
    }
    EXPECT_EQ(PictureRequests(), 0);
}

} // namespace
} // namespace e2e
