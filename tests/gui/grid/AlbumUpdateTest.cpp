// What a run reports about an album reaches the grid: the count once the
// album is listed, and a cover for the picture layout (the account's picture
// from the web, or the first picture the run wrote, read from disk).
#include "GridTestSupport.h"

#include "HttpTestServer.h"

#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QUrl>

using namespace Qt::StringLiterals;
using testsupport::HttpReply;
using testsupport::HttpTestServer;

namespace {

class AlbumUpdate : public AlbumGridFixture {
protected:
    QPixmap CellPicture(int row, int column) const {
        const QTableWidgetItem* cell = Grid().item(row, column);
        if (!cell)
            return {};
        const QIcon icon = cell->data(Qt::DecorationRole).value<QIcon>();
        return icon.isNull() ? QPixmap() : icon.pixmap(QSize(113, 120));
    }
    // A picture on disk, as a run writes it.
    QString WrittenPicture(const QColor& colour) const {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = startupDir_.filePath(u"written.png"_s);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    static ST_PERLISTRECORD Reported(int count, const QString& cover = {}) {
        ST_PERLISTRECORD row;
        row.pictureCount = count;
        row.coverAddress = cover;
        return row;
    }
};

TEST_F(AlbumUpdate, TheCountColumnShowsUnknownUntilTheRunListedTheAlbum) {
    CAlbumGrid& grid = MakeGrid({{u"a"_s}, {u"b"_s}});
    EXPECT_EQ(Grid().CellText(0, 2), u"未知"_s);
    grid.UpdateAlbumRow(1, Reported(36));
    EXPECT_EQ(Grid().CellText(1, 2), u"  36"_s);
    EXPECT_EQ(Grid().CellText(0, 2), u"未知"_s);
    // A later relayout keeps what the run reported.
    SwitchAndWait(true);
    SwitchAndWait(false);
    EXPECT_EQ(Grid().CellText(1, 2), u"  36"_s);
    // A new album list forgets it.
    grid.ClearThumbnails();
    grid.SetupAlbumGrid();
    grid.AddAlbumRow(1);
    EXPECT_EQ(Grid().CellText(0, 2), u"未知"_s);
}

TEST_F(AlbumUpdate, AWrittenPictureBecomesTheThumbnailWithoutADownload) {
    CAlbumGrid& grid = MakeGrid({{u"acct"_s}});
    SwitchAndWait(true);
    EXPECT_TRUE(CellPicture(0, 0).isNull()); // no cover address yet: the caption alone
    const QString file = WrittenPicture(QColor(0, 0, 200));
    grid.UpdateAlbumRow(0, Reported(5, QUrl::fromLocalFile(file).toString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CellPicture(0, 0).isNull(); }, 10000));
    const QPixmap shown = CellPicture(0, 0);
    EXPECT_EQ(shown.size(), QSize(113, 120)); // scaled like the other previews
    EXPECT_EQ(shown.toImage().pixelColor(56, 60), QColor(0, 0, 200));
    EXPECT_FALSE(QFileInfo::exists(StartupFolder() + u"tmp/0.jpg"_s)); // read, not fetched
}

TEST_F(AlbumUpdate, TheAccountsPictureIsFetchedAndKeptBeforeAWrittenOne) {
    HttpTestServer server;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(QColor(220, 0, 0));
    const QString redFile = startupDir_.filePath(u"red.png"_s);
    ASSERT_TRUE(red.save(redFile));
    QFile redBytes(redFile);
    ASSERT_TRUE(redBytes.open(QIODevice::ReadOnly));
    server.Serve("/profile.png", HttpReply::Text(redBytes.readAll(), 200, "image/png"));

    CAlbumGrid& grid = MakeGrid({{u"acct"_s}});
    grid.UpdateAlbumRow(0, Reported(2, server.Url("/profile.png")));
    // After the download the run offers its first file; the account's picture stays.
    grid.UpdateAlbumRow(0, Reported(2, QUrl::fromLocalFile(WrittenPicture(Qt::blue)).toString()));
    SwitchAndWait(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CellPicture(0, 0).isNull(); }, 10000));
    EXPECT_EQ(CellPicture(0, 0).toImage().pixelColor(56, 60), QColor(220, 0, 0));
    EXPECT_EQ(server.RequestsTo("/profile.png").size(), 1);
}

TEST_F(AlbumUpdate, TheLastColumnReachesTheRightEdgeInBothLayouts) {
    MakeGrid({{u"a"_s}});
    grid_->show();
    const auto rightEdgeOfColumns = [this] {
        const QHeaderView* header = Grid().horizontalHeader();
        int right = 0;
        for (int column = 0; column < Grid().columnCount(); ++column) {
            if (!Grid().isColumnHidden(column))
                right = std::max(right, header->sectionViewportPosition(column) +
                                            header->sectionSize(column));
        }
        return right;
    };
    EXPECT_EQ(rightEdgeOfColumns(), Grid().viewport()->width());
    SwitchAndWait(true);
    EXPECT_EQ(rightEdgeOfColumns(), Grid().viewport()->width());
}

} // namespace
