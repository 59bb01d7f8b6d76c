// One download run: lists every chosen album, downloads its pictures with the
// worker pool and runs the steps after the download, then sums the run up
// for the view. The controller's thread entry DownPicFunc runs it.
#pragma once

#include <QList>
#include <QString>

class CKestrelController;
class CPictureList;
struct ST_ALBUMLISTING;
struct ST_RUNSTATS;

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

    CKestrelController& controller_;
};
