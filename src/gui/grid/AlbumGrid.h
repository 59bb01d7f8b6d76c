// The album grid of the main window (control 1003) with the main window's
// grid routines: the list and thumbnail layouts, adding and refilling album
// rows, the mode switch, select-all, the hidden sort links, search, filter and
// export. Its selection is the download set (ChosenAlbumsChanged).
//
// Everything here runs on the window thread. The refill of a mode switch and
// the preview downloads run on the grid's worker thread and hand their grid
// updates back as queued calls.
#pragma once

#include "grid/GridPrompts.h"
#include "grid/GridWorker.h"
#include "grid/PreviewFetch.h"

#include "sources/AlbumRecord.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>

class CAlbumList;
class CDlgFind;
class CMyGridCtrl;

// The refill state.
enum : int {
    REFILL_IDLE = 0,
    REFILL_RUNNING = 1,
    REFILL_STOP_ASKED = 2, // the running refill stops before its next album
};

inline constexpr int THUMBNAIL_COLUMNS = 6;

// Ids of the hidden sort links.
enum : int {
    SORT_LINK_RATING = 1027,
    SORT_LINK_UNUSED = 1028,
    SORT_LINK_POSITION = 1029,
};

class CAlbumGrid : public QWidget {
    Q_OBJECT
public:
    // The grid renames long albums, stores their preview index and reorders
    // the list (sort links) through the list's own locked operations.
    CAlbumGrid(const CAlbumList& albums, QString startupFolder, QWidget* parent = nullptr);
    ~CAlbumGrid() override;

    void SetupAlbumGrid(); // clear and lay out for the current mode
    void AddAlbumRow(int albumIndex);
    // A run listed or downloaded the album: its count and cover as the run knows them.
    void UpdateAlbumRow(int albumIndex, const ST_PERLISTRECORD& row);
    // The album could not be listed completely: its remark cell says why
    // until the next list job.
    void ShowAlbumFailure(int albumIndex, const QString& reason);
    void RefillAlbumGrid(); // every album again, on the window thread
    void ClearThumbnails(); // a new album list: the previews start over
    QList<int> ChosenAlbums() const;
    void SelectAllAlbums(bool select);
    bool SwitchMode(bool thumbnail); // false: refused, the box goes back
    bool IsThumbnailMode() const { return thumbnailMode_; }
    void SortLinkClicked(int linkId);
    void Find();
    void Filter();
    void ApplyFilter(const QString& keyword); // what an accepted filter prompt does
    void ExportCsv();
    void SetRedrawOff();
    void AutoSizeRows();

    int RefillState() const { return refillState_.load(); }
    int ThumbnailCount() const { return static_cast<int>(thumbnails_.size()); }
    CMyGridCtrl& Grid() const { return *grid_; }
    CDlgFind* SearchWindow() const;
    void SetPrompts(ST_GRIDPROMPTS prompts);

signals:
    void ChosenAlbumsChanged(const QList<int>& albumIndexes);
    void FindFilterLinksEnabled(bool enabled); // the mode switch disables/enables 1034 and 1036
    void SortLinkTextChanged(int linkId, const QString& text);
    void SelectAllBoxReset(); // SetupAlbumGrid unticks 1012
    void RefillFinished();

private:
    // What runs reported (count, cover), by album name: names are unique in a
    // list and stay with their album when the sort links reorder it.
    struct ST_RUNREPORT {
        std::int32_t pictureCount = -1;
        QString coverAddress;
        QString failure; // why the run could not list the album completely
    };
    using RunReports = QHash<QString, ST_RUNREPORT>;

    void PlaceAlbumCell(int albumIndex);
    void CutLongAlbumName(int albumIndex);
    void RequestPreview(int albumIndex);
    void StorePreview(int albumIndex, const ST_PREVIEW& preview);
    void ShowPreviewInCell(int albumIndex);
    bool StartRefillThread();
    void RefillAlbumGridFunc(quint64 generation, bool thumbnail, const RunReports& reports,
                             const std::atomic<bool>& cancel);
    void FinishRefill(quint64 generation);
    void StopRunningRefill();
    // Stale worker results are dropped from here on.
    void ResetGridContent();
    bool IsCurrent(quint64 generation) const { return generation_.load() == generation; }
    void NotifyChosenAlbums();
    // The row as the grid shows it: the list's record with what runs reported.
    static ST_PERLISTRECORD ShownRow(const ST_PERLISTRECORD& record, const RunReports& reports);
    ST_PERLISTRECORD ShownRow(const ST_PERLISTRECORD& record) const {
        return ShownRow(record, runReports_);
    }
    int ListRowOfAlbum(int albumIndex) const;
    void ShowRemark(int gridRow, const ST_PERLISTRECORD& record);

    CAlbumList& albums_;
    const QString startupFolder_;
    CMyGridCtrl* grid_ = nullptr; // child widget
    QPointer<CDlgFind> searchWindow_;
    ST_GRIDPROMPTS prompts_;

    bool thumbnailMode_ = false;
    std::atomic<int> refillState_{REFILL_IDLE};
    std::atomic<quint64> generation_{0};
    QString filterKeyword_;
    QList<QPixmap> thumbnails_; // the image list
    QString ratingLinkText_;
    QList<int> lastChosen_;
    RunReports runReports_;

    CGridWorker worker_;
};
