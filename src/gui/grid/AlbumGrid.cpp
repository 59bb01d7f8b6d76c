/*
 * Shows the album list as a table or as a grid of pictures and reports which albums are selected.
 * AddAlbumRow adds one album, RefillAlbumGrid rebuilds on the window thread, and SwitchMode starts
 * a refill on the worker, which cuts names, loads previews and posts each row back to the window
 * thread. A generation number ties posted results to the grid they were made for: ResetGridContent
 * raises it, and outdated results are dropped on arrival. What a run reports is kept in
 * runReports_ by album name and laid over the list's own values.
 */
#include "grid/AlbumGrid.h"

#include "grid/AlbumCellTexts.h"
#include "grid/DlgFind.h"
#include "grid/GridCellDelegate.h"
#include "grid/MyGridCtrl.h"
#include "sources/AlbumList.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int THUMBNAIL_ROW_HEIGHT = THUMBNAIL_HEIGHT + 10;

struct ST_LISTCOLUMN {
    const char* header; // translated where the header is set
    int width;
};
// Columns 4 and 5 are kept empty and hidden (width 0); search and export still see them.
constexpr ST_LISTCOLUMN ListColumns[] = {
    {QT_TRANSLATE_NOOP("CAlbumGrid", "序号"), 50},
    {QT_TRANSLATE_NOOP("CAlbumGrid", "名称"), 575},
    {QT_TRANSLATE_NOOP("CAlbumGrid", "数量"), 50},
    {QT_TRANSLATE_NOOP("CAlbumGrid", "备注"), 100},
    {"", 0},
    {"", 0},
};

} // namespace

CAlbumGrid::CAlbumGrid(const CAlbumList& albums, QString startupFolder, QWidget* parent)
    : QWidget(parent),
      // The controller hands out its list as const; the list itself is not
      // const and locks every operation, and the grid is the one other place
      // that edits rows (the name cut, the preview index, the sort links).
      albums_(const_cast<CAlbumList&>(albums)), startupFolder_(std::move(startupFolder)),
      ratingLinkText_(tr("<a>好评</a>")) {
    grid_ = new CMyGridCtrl(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);

    connect(grid_, &QTableWidget::itemSelectionChanged, this, &CAlbumGrid::NotifyChosenAlbums);
    // After the grid's own handler has sorted: the download order follows the rows.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CAlbumGrid::NotifyChosenAlbums);
    SetPrompts(DefaultGridPrompts(this, grid_));
}

CAlbumGrid::~CAlbumGrid() {
    // No worker may post to a half-destroyed grid.
    worker_.Stop();
}

CDlgFind* CAlbumGrid::SearchWindow() const {
    return searchWindow_;
}

void CAlbumGrid::SetPrompts(ST_GRIDPROMPTS prompts) {
    // A stand-in left out falls back to the real dialog.
    const ST_GRIDPROMPTS defaults = DefaultGridPrompts(this, grid_);
    if (!prompts.askYesNo)
        prompts.askYesNo = defaults.askYesNo;
    if (!prompts.showMessage)
        prompts.showMessage = defaults.showMessage;
    if (!prompts.askFilterKeyword)
        prompts.askFilterKeyword = defaults.askFilterKeyword;
    prompts_ = std::move(prompts);
    grid_->SetMessageHandler(prompts_.showMessage);
    grid_->SetExportFileChooser(prompts_.chooseExportFile);
}

// Raising the number outdates every preview and row still queued or being loaded, without waiting
// for the worker. Such work may still finish, but its result is dropped when it reaches the window
// thread.
void CAlbumGrid::ResetGridContent() {
    generation_.fetch_add(1);
}

// Empties the grid and lays it out for the mode in thumbnailMode_, which must be set before the
// call. No album rows are added here; they follow from AddAlbumRow or a refill.
void CAlbumGrid::SetupAlbumGrid() {
    emit SelectAllBoxReset();
    grid_->SetRedraw(false);
    ResetGridContent();
    grid_->DeleteAllItems();
    if (thumbnailMode_) {
        grid_->InitLayout(0, 0, THUMBNAIL_COLUMNS, false);
        grid_->setIconSize(QSize(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT));
        for (int column = 0; column < THUMBNAIL_COLUMNS; ++column) {
            grid_->setColumnHidden(column, false);
            grid_->setColumnWidth(column, THUMBNAIL_WIDTH + 2 * GRID_CELL_MARGIN);
        }
    } else {
        grid_->InitLayout(1, 1, static_cast<int>(std::size(ListColumns)), true);
        for (int column = 0; column < static_cast<int>(std::size(ListColumns)); ++column) {
            const ST_LISTCOLUMN& layout = ListColumns[column];
            grid_->SetHeaderText(column, *layout.header ? tr(layout.header) : QString());
            grid_->setColumnHidden(column, layout.width == 0);
            if (layout.width > 0)
                grid_->setColumnWidth(column, layout.width);
        }
    }
    grid_->AutoSizeRows();
    grid_->SetRedraw(true);
    // Emptying the grid also ends the selection, so listeners are told at once and not only after
    // the rows are back.
    NotifyChosenAlbums();
}

void CAlbumGrid::CutLongAlbumName(int albumIndex) {
    const std::optional<ST_PERLISTRECORD> row = albums_.Row(albumIndex);
    if (!row || row->albumName.size() <= ALBUM_NAME_MAX)
        return;
    // The cut may equal another album's name; the numbered variants cannot
    // all be taken, so this ends within Count() + 1 attempts.
    const int attempts = albums_.Count() + 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // A refused name leads to the next attempt: attempt 0 is the plain cut, attempt 1 ends in
        // " (1)", and so on. Each attempt starts from the full name in row, so the suffixes do not
        // pile up.
        if (albums_.SetAlbumName(albumIndex, ShortAlbumName(row->albumName, attempt)))
            return;
    }
}

// Works on a copy, so the values of a run are shown without being written to the album list. The
// run's count replaces the listed one, while its cover is used only where the list has none. The
// reports are a parameter so that the worker can pass its own copy instead of reading runReports_
// while the window thread changes it.
ST_PERLISTRECORD CAlbumGrid::ShownRow(const ST_PERLISTRECORD& record, const RunReports& reports) {
    ST_PERLISTRECORD shown = record;
    const auto report = reports.constFind(record.albumName);
    if (report == reports.cend())
        return shown;
    if (report->pictureCount >= 0)
        shown.pictureCount = report->pictureCount;
    if (shown.coverAddress.isEmpty())
        shown.coverAddress = report->coverAddress;
    return shown;
}

// Sorting by a header and filtering make row numbers differ from album indexes, so the row is
// found by the index stored in its first cell. The result is -1 when the album has no row, for
// instance because the filter left it out.
int CAlbumGrid::ListRowOfAlbum(int albumIndex) const {
    for (int row = 0; row < grid_->rowCount(); ++row) {
        if (grid_->CellData(row, 0) == albumIndex)
            return row;
    }
    return -1;
}

void CAlbumGrid::UpdateAlbumRow(int albumIndex, const ST_PERLISTRECORD& reported) {
    const std::optional<ST_PERLISTRECORD> record = albums_.Row(albumIndex);
    if (!record)
        return;
    // The name is the key because it stays with the album when sorting changes its index. The
    // first report for a name creates the entry.
    ST_RUNREPORT& report = runReports_[record->albumName];
    if (reported.pictureCount >= 0)
        report.pictureCount = reported.pictureCount;
    // The first cover stays: the account's picture before the first file written.
    if (report.coverAddress.isEmpty())
        report.coverAddress = reported.coverAddress;
    const ST_PERLISTRECORD shown = ShownRow(*record);
    if (!thumbnailMode_) {
        const int gridRow = ListRowOfAlbum(albumIndex);
        if (gridRow >= 0)
            grid_->SetCellText(gridRow, 2, CountText(shown.pictureCount));
        return;
    }
    // The picture layout shows no count, so only a newly reported cover can change anything there.
    RequestPreview(albumIndex);
}

void CAlbumGrid::ShowAlbumFailure(int albumIndex, const QString& reason) {
    const std::optional<ST_PERLISTRECORD> record = albums_.Row(albumIndex);
    if (!record)
        return;
    // Stored before the mode is checked, so a failure that arrives in the picture layout still
    // appears when the table is next filled.
    runReports_[record->albumName].failure = reason;
    if (thumbnailMode_)
        return;
    const int gridRow = ListRowOfAlbum(albumIndex);
    if (gridRow >= 0)
        ShowRemark(gridRow, *record);
}

void CAlbumGrid::ShowRemark(int gridRow, const ST_PERLISTRECORD& record) {
    const QString failure = runReports_.value(record.albumName).failure;
    grid_->SetCellText(gridRow, 3,
                       failure.isEmpty() ? RemarkText(record.albumFlags) : ShortRemark(failure));
    // The cell holds only the first clause, so the full reason goes into the tooltip. An empty
    // reason clears an earlier tooltip.
    grid_->SetCellToolTip(gridRow, 3, failure);
}

void CAlbumGrid::PlaceAlbumCell(int albumIndex) {
    const std::optional<ST_PERLISTRECORD> record = albums_.Row(albumIndex);
    if (!record)
        return;
    const std::optional<ST_PERLISTRECORD> row = ShownRow(*record);
    if (thumbnailMode_) {
        // Albums fill the grid row by row: with four columns, album 9 would sit in row 2, column
        // 1. ShowPreviewInCell and ChosenAlbums rely on the same arithmetic.
        const int gridRow = albumIndex / THUMBNAIL_COLUMNS;
        const int column = albumIndex % THUMBNAIL_COLUMNS;
        // Rows are added only until the album's row exists, so the next albums of the same row
        // reuse it.
        while (grid_->rowCount() <= gridRow)
            grid_->setRowHeight(grid_->AppendRow(), THUMBNAIL_ROW_HEIGHT);
        grid_->SetPictureAboveCaption(gridRow, column, true);
        grid_->SetCellText(gridRow, column, CaptionText(albumIndex, row->albumName));
        grid_->SetCellData(gridRow, column, albumIndex);
        ShowPreviewInCell(albumIndex);
        return;
    }
    // A filtered-out album gets no row at all, so from here on a table row says nothing about the
    // album index.
    if (!filterKeyword_.isEmpty() && !row->albumName.contains(filterKeyword_, Qt::CaseSensitive))
        return;
    const int gridRow = grid_->AppendRow();
    // The serial number counts the rows shown, not the albums: with one header row the first data
    // row reads "0001", whichever album it holds. The album index is stored in the cell's data
    // instead.
    grid_->SetCellText(gridRow, 0, SerialText(gridRow + grid_->FixedRowCount()));
    grid_->SetCellData(gridRow, 0, albumIndex);
    grid_->SetCellText(gridRow, 1, row->albumName);
    grid_->SetCellText(gridRow, 2, CountText(row->pictureCount));
    ShowRemark(gridRow, *row);
    grid_->SetCellText(gridRow, 4, QString());
    grid_->SetCellText(gridRow, 5, QString());
}

void CAlbumGrid::ShowPreviewInCell(int albumIndex) {
    // A negative index means no preview was stored. The upper bound matters as well, because
    // ClearThumbnails empties the images without changing the indexes in the list.
    const int thumbnail = albums_.At(albumIndex).thumbnailIndex;
    if (!thumbnailMode_ || thumbnail < 0 || thumbnail >= thumbnails_.size())
        return;
    grid_->SetCellImage(albumIndex / THUMBNAIL_COLUMNS, albumIndex % THUMBNAIL_COLUMNS,
                        thumbnails_.at(thumbnail));
}

void CAlbumGrid::StorePreview(int albumIndex, const ST_PREVIEW& preview) {
    if (preview.scalingFailed)
        prompts_.showMessage(u"err1"_s);
    if (preview.image.isNull())
        return;
    const std::optional<ST_PERLISTRECORD> row = albums_.Row(albumIndex);
    // One image list entry per album and list, however often it was fetched.
    if (!row || row->thumbnailIndex != -1)
        return;
    // A QPixmap may only be made on the window thread, which is why the worker hands over a
    // QImage. The new image is the last entry, so its index is the size less one.
    thumbnails_.append(QPixmap::fromImage(preview.image));
    albums_.SetThumbnailIndex(albumIndex, static_cast<int>(thumbnails_.size()) - 1);
}

void CAlbumGrid::AddAlbumRow(int albumIndex) {
    CutLongAlbumName(albumIndex);
    PlaceAlbumCell(albumIndex);
    if (thumbnailMode_)
        RequestPreview(albumIndex);
    // In the table the new row is the last one. An empty table gives -1, which the check below
    // skips.
    const int gridRow = thumbnailMode_ ? albumIndex / THUMBNAIL_COLUMNS : grid_->rowCount() - 1;
    if (gridRow >= 0 && gridRow < grid_->rowCount())
        grid_->resizeRowToContents(gridRow);
}

void CAlbumGrid::RequestPreview(int albumIndex) {
    const ST_PERLISTRECORD row = ShownRow(albums_.At(albumIndex));
    // Without a cover address the download can only fail: the caption stays alone.
    if (row.thumbnailIndex != -1 || row.coverAddress.isEmpty())
        return;
    // The generation, cover and path are fixed now, on the window thread, since the list may
    // change before the worker gets to the job.
    const quint64 generation = generation_.load();
    const QString file = PreviewFilePath(startupFolder_, albumIndex);
    worker_.Post([this, generation, albumIndex, cover = row.coverAddress,
                  file](const std::atomic<bool>& cancel) {
        const ST_PREVIEW preview = LoadPreview(cover, file, &cancel);
        QMetaObject::invokeMethod(
            this,
            [this, generation, albumIndex, preview] {
                // After a sort or a new list the same albumIndex may mean another album, so a late
                // preview must not be stored under it.
                if (!IsCurrent(generation))
                    return;
                StorePreview(albumIndex, preview);
                ShowPreviewInCell(albumIndex);
                if (thumbnailMode_)
                    grid_->resizeRowToContents(albumIndex / THUMBNAIL_COLUMNS);
            },
            Qt::QueuedConnection);
    });
}

// Adds all rows on the window thread and returns when they are in place; in picture mode the
// previews follow from the worker. The table branch only appends, so SortLinkClicked and
// ApplyFilter remove the old rows first.
void CAlbumGrid::RefillAlbumGrid() {
    StopRunningRefill();
    const int count = albums_.Count();
    for (int albumIndex = 0; albumIndex < count; ++albumIndex) {
        // The name is cut before the row is placed, because the row shows the name and looks up
        // its run report by it.
        CutLongAlbumName(albumIndex);
        PlaceAlbumCell(albumIndex);
        if (thumbnailMode_)
            RequestPreview(albumIndex);
    }
    grid_->AutoSizeRows();
    grid_->viewport()->update();
    // The filter applies to one rebuild only.
    filterKeyword_.clear();
    NotifyChosenAlbums();
}

void CAlbumGrid::StopRunningRefill() {
    // A refill thread of a mode switch still running would add its rows to
    // this rebuild: stop it, and drop what it has already handed over.
    int running = REFILL_RUNNING;
    // Changes the state only while a refill runs. A stop request set on an idle grid would have no
    // FinishRefill to clear it, and SwitchMode would then refuse to switch.
    refillState_.compare_exchange_strong(running, REFILL_STOP_ASKED);
    ResetGridContent();
}

// Copies the generation, the mode and the run reports into the job, as the window thread may
// change all three while the worker runs. The caller must put the state back to idle when the job
// is not accepted.
bool CAlbumGrid::StartRefillThread() {
    const quint64 generation = generation_.load();
    const bool thumbnail = thumbnailMode_;
    return worker_.Post(
        [this, generation, thumbnail, reports = runReports_](const std::atomic<bool>& cancel) {
            RefillAlbumGridFunc(generation, thumbnail, reports, cancel);
        });
}

void CAlbumGrid::RefillAlbumGridFunc(quint64 generation, bool thumbnail, const RunReports& reports,
                                     const std::atomic<bool>& cancel) {
    const int count = albums_.Count();
    for (int albumIndex = 0; albumIndex < count; ++albumIndex) {
        // Leaves the loop instead of returning, so that FinishRefill is posted after a stop too.
        // Without that call the state would never go back to idle.
        if (refillState_.load() == REFILL_STOP_ASKED || !IsCurrent(generation) || cancel.load())
            break;
        CutLongAlbumName(albumIndex);
        ST_PREVIEW preview;
        if (thumbnail) {
            const ST_PERLISTRECORD row = ShownRow(albums_.At(albumIndex), reports);
            if (row.thumbnailIndex == -1)
                preview = LoadPreview(row.coverAddress, PreviewFilePath(startupFolder_, albumIndex),
                                      &cancel);
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, albumIndex, preview] {
                if (!IsCurrent(generation))
                    return;
                // The image is stored first, because PlaceAlbumCell looks it up by the index that
                // StorePreview writes to the list.
                StorePreview(albumIndex, preview);
                PlaceAlbumCell(albumIndex);
            },
            Qt::QueuedConnection);
    }
    // Queued calls to one object run in the order they were posted, so the rows arrive in list
    // order and this call comes after the last of them.
    QMetaObject::invokeMethod(
        this, [this, generation] { FinishRefill(generation); }, Qt::QueuedConnection);
}

void CAlbumGrid::FinishRefill(quint64 generation) {
    if (IsCurrent(generation)) {
        // Once per refill, not per row.
        grid_->AutoSizeRows();
        grid_->viewport()->update();
    }
    // Done for an outdated refill too: its rows no longer count, but the worker has finished and a
    // new switch must be possible.
    refillState_.store(REFILL_IDLE);
    filterKeyword_.clear();
    NotifyChosenAlbums();
    emit RefillFinished();
}

// Returns false while an earlier refill is unfinished, even if the user agrees to stop it. The
// stop takes effect later, when the worker next checks the state, so the user has to ask for the
// switch again.
bool CAlbumGrid::SwitchMode(bool thumbnail) {
    if (refillState_.load() != REFILL_IDLE) {
        const bool stop = prompts_.askYesNo(tr("模式转换未完成,是否中断?"), tr("提示"));
        // The refill may have ended while the question was open; a stop
        // request must not outlive it and block every later switch.
        int running = REFILL_RUNNING;
        if (stop)
            refillState_.compare_exchange_strong(running, REFILL_STOP_ASKED);
        return false;
    }
    if (thumbnail && searchWindow_)
        searchWindow_->hide();
    emit FindFilterLinksEnabled(!thumbnail);

    refillState_.store(REFILL_RUNNING);
    thumbnailMode_ = thumbnail;
    // This raises the generation and so must come before StartRefillThread, which captures it; in
    // the other order every row would be dropped as outdated.
    SetupAlbumGrid();
    if (!StartRefillThread())
        refillState_.store(REFILL_IDLE);
    return true;
}

// The run reports go as well, since an album of the next list with the same name would otherwise
// show the old count, cover or failure.
void CAlbumGrid::ClearThumbnails() {
    thumbnails_.clear();
    runReports_.clear();
    ResetGridContent();
}

QList<int> CAlbumGrid::ChosenAlbums() const {
    QList<int> chosen;
    if (!thumbnailMode_) {
        // Goes through the rows from top to bottom, so the result follows the order shown and not
        // the album indexes.
        for (int row = 0; row < grid_->rowCount(); ++row) {
            if (grid_->IsCellSelected(row, 0))
                chosen.append(grid_->CellData(row, 0));
        }
        return chosen;
    }
    // Album i sits in cell i of the picture layout, so a position past the
    // last album is one of the empty cells of the last row.
    const int albumCount = albums_.Count();
    int position = 0;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        for (int column = 0; column < grid_->columnCount(); ++column, ++position) {
            if (!grid_->IsCellSelected(row, column))
                continue;
            const int albumIndex = grid_->CellData(row, column);
            if (position < albumCount && albumIndex < albumCount)
                chosen.append(albumIndex);
        }
    }
    return chosen;
}

void CAlbumGrid::NotifyChosenAlbums() {
    QList<int> chosen = ChosenAlbums();
    // Many operations end here, and the comparison keeps the signal to real changes. Order counts
    // in it, so the same albums sorted differently are announced again.
    if (chosen == lastChosen_)
        return;
    lastChosen_ = chosen;
    emit ChosenAlbumsChanged(chosen);
}

void CAlbumGrid::SelectAllAlbums(bool select) {
    if (select)
        grid_->SelectAllCells();
    else
        grid_->ClearSelectionAndFocus();
    NotifyChosenAlbums();
}

void CAlbumGrid::SortLinkClicked(int linkId) {
    if (linkId == SORT_LINK_RATING) {
        if (albums_.Count() < 1)
            return;
        // The link text holds the sort state. Without an arrow the first click sorts with
        // ascending false and shows "↑"; the next finds "↑", sorts ascending and shows "↓". A
        // translation therefore has to keep the arrows.
        const bool ascending = ratingLinkText_.contains(u'↑');
        albums_.SortByRatingCount(ascending);
        ratingLinkText_ = ascending ? tr("<a>好评↓</a>") : tr("<a>好评↑</a>");
        emit SortLinkTextChanged(linkId, ratingLinkText_);
    } else if (linkId == SORT_LINK_POSITION) {
        albums_.SortByListPosition();
    } else {
        return;
    }
    // Only the header stays (the picture layout has none: all its rows go).
    ResetGridContent();
    grid_->SetDataRowCount(0);
    RefillAlbumGrid();
}

void CAlbumGrid::Find() {
    // Made on first use and then kept for later searches; as a child of the top-level window it is
    // destroyed with it.
    if (!searchWindow_)
        searchWindow_ = new CDlgFind(window());
    searchWindow_->SetGrid(grid_);
    grid_->SetSingleRowSelection(true);
    searchWindow_->SetMode(CDlgFind::SEARCH_MODE);
    searchWindow_->show();
    CentreOver(searchWindow_, this);
    searchWindow_->raise();
    searchWindow_->activateWindow();
}

void CAlbumGrid::Filter() {
    if (searchWindow_)
        searchWindow_->hide();
    // No value means the question was cancelled and the rows stay as they are. An empty keyword is
    // a value and rebuilds the table with all albums.
    const std::optional<QString> keyword = prompts_.askFilterKeyword();
    if (keyword)
        ApplyFilter(*keyword);
}

void CAlbumGrid::ApplyFilter(const QString& keyword) {
    // Set before the refill, because PlaceAlbumCell reads it for each row and RefillAlbumGrid
    // clears it at the end.
    filterKeyword_ = keyword;
    ResetGridContent();
    grid_->SetDataRowCount(0);
    RefillAlbumGrid();
}

void CAlbumGrid::ExportCsv() {
    grid_->ExportCsv();
}

// Painting stays off until something turns it on again, as SetupAlbumGrid does at its end.
void CAlbumGrid::SetRedrawOff() {
    grid_->SetRedraw(false);
}

void CAlbumGrid::AutoSizeRows() {
    grid_->AutoSizeRows();
}
