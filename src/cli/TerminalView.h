// The controller's view on a terminal: status lines and messages on standard
// error, a progress bar when standard error is a terminal.
#pragma once

#include "app/KestrelView.h"

#include <QCoreApplication>

#include <chrono>
#include <mutex>

class CJsonEvents;

struct ST_DOWNLOADPROGRESS;

class CTerminalView final : public IKestrelView {
    Q_DECLARE_TR_FUNCTIONS(CTerminalView)

public:
    // With json, every album and picture is also told there.
    explicit CTerminalView(bool quiet, CJsonEvents* json = nullptr);

    void SetStatusText(const QString& text) override;
    void SetProgressText(const QString& text) override;
    void SetAlbumGroupText(const QString&) override {}
    void BeginListUI() override {}
    void EndListUI(bool) override {}
    void BeginDownloadUI() override;
    void EndDownloadUI() override;
    void AlbumsCleared() override {}
    void AlbumAdded(int albumIndex, const ST_PERLISTRECORD& row) override;
    void AllAlbumsSelected() override {}
    void AddressHistoryAdded(const QString&) override {}
    void ShowMessage(const QString& text) override;
    bool AskYesNo(const QString&) override { return false; } // nobody to answer
    void OpenUrl(const QString&) override {}
    void OpenFolder(const QString&) override {}
    void AlbumDownloadStarted(const ST_PERLISTRECORD& row, const QString& folder) override;
    void PictureEnded(const ST_PICTUREEVENT& event) override;
    void AlbumDownloadFinished(const ST_PERLISTRECORD& row, const QString& outcome,
                               const QString& reason) override;

    // A line that always shows, also with --quiet.
    void PrintLine(const QString& text);

private:
    void WriteLine(const QString& text);
    void EndBar();
    void ShowCounts(const QString& text, const ST_DOWNLOADPROGRESS& progress);

    std::mutex mutex_;
    const bool quiet_;
    const bool terminal_;
    CJsonEvents* const json_; // not owned; may be null
    bool barShown_ = false;
    bool runEnded_ = false; // the run's own summary follows: no more progress
    // On a pipe, a line only when these change (not for every listed picture).
    int lineDone_ = -1;
    int lineFailed_ = -1;
    int lineSkipped_ = -1;
    bool lineListing_ = false;
    // On a pipe, at most one count line a second.
    std::chrono::steady_clock::time_point lineAt_;
};
