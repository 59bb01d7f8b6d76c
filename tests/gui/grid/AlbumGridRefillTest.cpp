/*
 * Fetches previews from a test HTTP server into the picture layout and checks the refill while it
 * runs, when it is asked to stop and after it has ended. A test sets up the server's replies
 * before the album that needs them is added to the grid. SwitchAndWait is used where only the
 * finished layout matters, while SwitchMode is called directly where the refill must still be
 * running. The question about interrupting a refill is answered through answerYes_ and recorded in
 * questions_.
 */
#include "GridTestSupport.h"

#include "HttpTestServer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using testsupport::HttpReply;
using testsupport::HttpTestServer;

namespace {

// PNG is lossless, so the colour filled in here can be compared exactly once the picture has been
// served, decoded and scaled.
QByteArray RedPicture() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(220, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

HttpReply Picture() {
    return HttpReply::Text(RedPicture(), 200, "image/png");
}

class AlbumGridRefill : public AlbumGridFixture {
protected:
    // Returns a null pixmap both for a cell that does not exist and for one without an icon. QIcon
    // never enlarges a pixmap, so a result of 113 by 120 shows that the stored picture was already
    // scaled up from 40 by 30.
    QPixmap CellPicture(int row, int column) const {
        const QTableWidgetItem* cell = Grid().item(row, column);
        if (!cell)
            return {};
        const QIcon icon = cell->data(Qt::DecorationRole).value<QIcon>();
        return icon.isNull() ? QPixmap() : icon.pixmap(QSize(113, 120));
    }

    // Each test gets its own fixture object and with it a new server, so request counts start at
    // zero.
    HttpTestServer server_;
};

TEST_F(AlbumGridRefill, PreviewIsFetchedOnceAndShownAboveTheCaption) {
    server_.Serve("/cover.png", Picture());
    server_.Serve("/missing.png", HttpReply::Text("gone", 404));
    MakeGrid({{u"red"_s, 3, 0, server_.Url("/cover.png")},
              {u"missing"_s, 3, 0, server_.Url("/missing.png")},
              {u"none"_s}});
    SwitchAndWait(true);

    const QPixmap shown = CellPicture(0, 0);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(113, 120)); // stretched, the aspect ratio not kept
    // This samples the middle of the 113 by 120 picture, away from its edges.
    EXPECT_EQ(shown.toImage().pixelColor(56, 60), QColor(220, 0, 0));
    EXPECT_EQ(albums_.At(0).thumbnailIndex, 0);
    EXPECT_TRUE(QFileInfo::exists(StartupFolder() + u"tmp/0.jpg"_s));
    EXPECT_EQ(Grid().CellText(0, 0), u"1.red"_s);
    EXPECT_GE(Grid().rowHeight(0), 120 + 16); // fitted to the picture and its margin

    // A failed preview leaves the caption alone.
    EXPECT_TRUE(CellPicture(0, 1).isNull());
    EXPECT_EQ(Grid().CellText(0, 1), u"2.missing"_s);
    EXPECT_EQ(albums_.At(1).thumbnailIndex, -1);
    EXPECT_TRUE(CellPicture(0, 2).isNull());
    EXPECT_TRUE(messages_.isEmpty());

    // Later switches reuse the image list.
    SwitchAndWait(false);
    SwitchAndWait(true);
    EXPECT_EQ(server_.RequestsTo("/cover.png").size(), 1);
    // Of the three albums only the first added an image; the failed download and the album without
    // an address take no place in the list.
    EXPECT_EQ(grid_->ThumbnailCount(), 1);
    EXPECT_FALSE(CellPicture(0, 0).isNull());

    // A new album list starts the previews over.
    grid_->ClearThumbnails();
    EXPECT_EQ(grid_->ThumbnailCount(), 0);
}

TEST_F(AlbumGridRefill, AlbumAddedInPictureModeGetsItsPreviewFromTheWorker) {
    CAlbumGrid& albumGrid = MakeGrid();
    SwitchAndWait(true);
    server_.Serve("/late.png", Picture());
    AddAlbums({{u"late"_s, 1, 0, server_.Url("/late.png")}});
    albumGrid.AddAlbumRow(0);
    EXPECT_EQ(Grid().CellText(0, 0), u"1.late"_s); // the caption at once
    // AddAlbumRow returns before the preview is there, so the test keeps the event loop running
    // until the picture appears, for at most ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CellPicture(0, 0).isNull(); }, 10000));
    EXPECT_EQ(albumGrid.ThumbnailCount(), 1);
}

TEST_F(AlbumGridRefill, NoToTheModeQuestionLeavesTheRefillRunningAndYesStopsIt) {
    // Both albums use an address whose reply never starts, which holds the refill at the first
    // album for as long as the test needs.
    server_.Serve("/stalled.png", Picture().DelayHead(HttpReply::kForever));
    CAlbumGrid& albumGrid = MakeGrid({{u"slow"_s, 1, 0, server_.Url("/stalled.png")},
                                      {u"next"_s, 1, 0, server_.Url("/stalled.png")}});
    QSignalSpy links(&albumGrid, &CAlbumGrid::FindFilterLinksEnabled);
    ASSERT_TRUE(albumGrid.SwitchMode(true));
    ASSERT_EQ(links.size(), 1);
    EXPECT_FALSE(links.last().at(0).toBool());
    // Once the request has arrived, the refill is known to be inside the download and cannot end
    // before the questions below.
    ASSERT_TRUE(server_.WaitForRequests(1, 5000));
    EXPECT_EQ(albumGrid.RefillState(), REFILL_RUNNING);

    // With answerYes_ unset the answer is no: the switch is refused and neither the refill, the
    // mode nor the links change.
    EXPECT_FALSE(albumGrid.SwitchMode(false));
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_EQ(questions_.at(0).first, u"模式转换未完成,是否中断?"_s);
    EXPECT_EQ(questions_.at(0).second, u"提示"_s);
    EXPECT_EQ(albumGrid.RefillState(), REFILL_RUNNING);
    EXPECT_TRUE(albumGrid.IsThumbnailMode());
    EXPECT_EQ(links.size(), 1);

    answerYes_ = [] { return true; };
    // Yes also returns false, because it only requests the stop. The caller has to switch again
    // once the refill has ended, as happens further down.
    EXPECT_FALSE(albumGrid.SwitchMode(false));
    EXPECT_EQ(albumGrid.RefillState(), REFILL_STOP_ASKED);
    server_.Stop(); // the stalled download fails; the refill stops before the next album
    ASSERT_TRUE(WaitForRefill());
    EXPECT_EQ(Grid().CellText(0, 0), u"1.slow"_s);
    // The second caption was never written, which shows that the stop took effect between the two
    // albums.
    EXPECT_EQ(Grid().CellText(0, 1), QString());

    SwitchAndWait(false);
    EXPECT_EQ(Grid().rowCount(), 2);
    EXPECT_TRUE(links.last().at(0).toBool());
}

TEST_F(AlbumGridRefill, ARefillEndingWhileTheQuestionIsOpenLeavesNoStaleStopRequest) {
    // The delay keeps the refill busy long enough for the second SwitchMode call to find it
    // running and ask.
    server_.Serve("/slow.png", Picture().DelayHead(300));
    CAlbumGrid& albumGrid = MakeGrid({{u"slow"_s, 1, 0, server_.Url("/slow.png")}});
    ASSERT_TRUE(albumGrid.SwitchMode(true));
    answerYes_ = [this] {
        WaitForRefill(); // the user answers after the refill has ended
        return true;
    };
    EXPECT_FALSE(albumGrid.SwitchMode(false));
    // A stop request recorded after the refill had ended would remain set here and could hit the
    // next refill.
    EXPECT_EQ(albumGrid.RefillState(), REFILL_IDLE);
    answerYes_ = nullptr;
    SwitchAndWait(false);
    // The last switch went through without a second question, since no refill was running any
    // more.
    EXPECT_EQ(questions_.size(), 1);
}

} // namespace
