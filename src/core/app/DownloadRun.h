// One download run: lists every chosen album, downloads its pictures with the
// worker pool and runs the steps after the download, then sums the run up
// for the view. The controller's thread entry DownPicFunc runs it.
#pragma once

#include "download/DownloadMonitor.h"

#include <QList>
#include <QString>

class CKestrelController;
class CPictureList;
struct ST_ALBUMLISTING;
struct ST_RUNSTATS;
struct ST_DOWNLOADPARAMS;
struct ST_PERLISTRECORD;

class CDownloadRun {
public:
    explicit CDownloadRun(CKestrelController& controller) : controller_(controller) {}

    // The whole run on the calling thread, over the albums given.
    void Run(const QList<int>& chosenAlbums);

private:
    // The save folder of the run, made when missing; false (told) when it
    // cannot be.
    bool PrepareSavePath(QString& savePath);
    ST_ALBUMLISTING ListAlbum(int albumIndex, CPictureList& pictures, ST_RUNSTATS& stats);
    void DownloadAlbum(int albumIndex, ST_RUNSTATS& stats);
    // One picture into the album folder, never replacing a file of another's.
    PictureOutcome FetchPicture(CPictureList& pictures, int index, const ST_DOWNLOADPARAMS& params,
                                const ST_PERLISTRECORD& row, QString& reason);
    // The view follows every picture.
    void ReportPicture(const CPictureList& pictures, int index, PictureOutcome outcome,
                       const QString& reason);

    CKestrelController& controller_;
};
