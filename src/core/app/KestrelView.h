// What the jobs show. The window implements it (and carries every call to its
// own thread); kestrel-cli implements it for a terminal. Calls come from the
// job threads; none of them may wait for the window thread except the two
// questions, which the window answers "no" once it is closing.
#pragma once

#include "download/DownloadMonitor.h"
#include "sources/AlbumRecord.h"

#include <QString>

// How one picture of a download ended, for a view that follows every picture.
struct ST_PICTUREEVENT {
    PictureOutcome outcome = PictureOutcome::Failed;
    QString filePath; // where the picture is (or was to be) on disk
    QString mediaId;  // as the listing knew them; may be empty
    QString postCode;
    QString reason;    // for Failed (and Skipped): why, for the user to read
    qint64 bytes = -1; // the file's size when written or already had
};

class IKestrelView {
public:
    virtual ~IKestrelView() = default;

    virtual void SetStatusText(const QString& text) = 0;     // main status line (1009)
    virtual void SetProgressText(const QString& text) = 0;   // progress line (1006)
    virtual void SetAlbumGroupText(const QString& text) = 0; // album list frame (1011)

    virtual void BeginListUI() = 0;
    virtual void EndListUI(bool albumsListed) = 0;
    virtual void BeginDownloadUI() = 0;
    virtual void EndDownloadUI() = 0;

    virtual void AlbumsCleared() = 0;
    virtual void AlbumAdded(int albumIndex, const ST_PERLISTRECORD& row) = 0;
    virtual void AllAlbumsSelected() = 0;
    virtual void AddressHistoryAdded(const QString& address) = 0;

    virtual void ShowMessage(const QString& text) = 0;
    // A message that says something went wrong (the window's warning icon).
    virtual void ShowWarning(const QString& text) { ShowMessage(text); }
    virtual bool AskYesNo(const QString& text) = 0;
    virtual void OpenUrl(const QString& url) = 0;
    virtual void OpenFolder(const QString& folder) = 0;
    // A row of the album list changed (picture count, cover) after its listing or download.
    virtual void AlbumUpdated(int albumIndex, const ST_PERLISTRECORD& row) {
        (void)albumIndex, (void)row;
    }
    // The album could not be listed completely: reason is for the user to read.
    virtual void AlbumFellShort(int albumIndex, const QString& reason) {
        (void)albumIndex, (void)reason;
    }
    // One album's downloads ended (the window's progress ping).
    virtual void AlbumDownloadEnded(qint64 elapsedSeconds, int total) {
        (void)elapsedSeconds, (void)total;
    }
    // An album's download starts into folder.
    virtual void AlbumDownloadStarted(const ST_PERLISTRECORD& row, const QString& folder) {
        (void)row, (void)folder;
    }
    // One picture ended (called from the worker threads).
    virtual void PictureEnded(const ST_PICTUREEVENT& event) { (void)event; }
    // An album's download ended: outcome is "complete", "cut-short", "failed"
    // or "stopped"; reason says why for any but "complete".
    virtual void AlbumDownloadFinished(const ST_PERLISTRECORD& row, const QString& outcome,
                                       const QString& reason) {
        (void)row, (void)outcome, (void)reason;
    }
};
