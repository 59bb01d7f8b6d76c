// The controller: owns the album list, the settings, the job states and the
// list and download jobs, and reports through a view. The window and
// kestrel-cli are two views of the same controller.
#pragma once

#include "app/JobStates.h"
#include "app/KestrelView.h"
#include "download/NamingHost.h"
#include "settings/ExtendedSettings.h"
#include "settings/SettingsBlock.h"
#include "sources/AlbumList.h"
#include "sources/SourceTable.h"
#include "sources/api/ListingRunMemory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CPictureList;
struct ST_ALBUMLISTING;
struct ST_DOWNLOADPARAMS;

// An album whose listing failed or was cut short.
struct ST_ALBUMFAILURE {
    QString albumName;
    QString reason; // for the user, in the interface language
    bool cutShort = false;
};

// What one download run did, for the command line's summary and exit status.
struct ST_RUNSTATS {
    int albums = 0;  // albums chosen
    int listed = 0;  // pictures listed
    int written = 0; // picture files written
    int failed = 0;  // pictures whose download ended without a file (never those a stop left out)
    int skipped = 0; // pictures the user's size limits left out: not failures
    int alreadyHad = 0; // pictures the album folders held from earlier runs: neither
    int listFiles = 0;  // download lists written
    int listFilesFailed = 0;
    bool savePathFailed = false;
    bool stopped = false;
    bool loginNeeded = false;             // an album could not be listed without a login
    QString folder;                       // the last album's folder
    QList<ST_ALBUMFAILURE> albumFailures; // in the order the albums were listed
    CListingRunMemory listingMemory;      // the refused routes and page tokens of this run
};

class CKestrelController final : private CNamingHost {
    // The two jobs work on the controller's own state: they are its parts,
    // each a class of its own.
    friend class CListJob;
    friend class CDownloadRun;

public:
    explicit CKestrelController(IKestrelView& view);
    ~CKestrelController() override;

    CKestrelController(const CKestrelController&) = delete;
    CKestrelController& operator=(const CKestrelController&) = delete;

    // Start-up: the folder of soft.dat and the extended INI file (ends with a
    // separator). Loads the settings; returns true on a first run.
    bool LoadSettings(const QString& startupFolder);
    QString StartupFolder() const;
    void SetReady();
    bool IsReady() const;

    // Inputs that the view keeps current.
    void SetAddressText(const QString& text);
    QString AddressText() const;
    void SetSavePathText(const QString& text);
    QString SavePathText() const;
    void SetSelectedAlbums(const QList<int>& albumIndexes);
    void SetSourceComboSelection(int index);
    void SetConfigItems(const QStringList& items);
    QString ConfigItem(int index) const;

    // Settings: copies for readers, edits saved at once.
    SettingsBlock Settings() const;
    // Edits the settings; with save, stores them in soft.dat at once and tells
    // whether that worked.
    bool EditSettings(const std::function<void(SettingsBlock&)>& edit, bool save = true);
    bool SaveSettingsNow();
    bool AddSavePathHistory(const QString& path);
    ExtendedSettings Extended() const;
    // Reads the extended INI file again (every job does so at its start).
    void RefreshExtendedSettings();
    // Applied after every reading of the extended INI file (command-line overrides).
    void SetExtendedOverrides(std::function<void(ExtendedSettings&)> overrides);
    int CurrentSource() const { return SOURCE_INSTAGRAM; }

    const CAlbumList& Albums() const { return albums_; }

    // The two buttons.
    void OnGetListClicked();
    void OnDownloadClicked();

    // The command line: lists one address into the album list (no download).
    int ListAddress(const QString& address);
    // The command line: runs a download of every album on the calling thread.
    void RunDownloadOfAllAlbums();

    int ListJobState() const { return listState_.load(); }
    int DownloadJobState() const { return downloadState_.load(); }
    bool MonitorRunning() const { return monitorRunning_.load(); }
    QString CurrentPictureFolder() const;
    ST_RUNSTATS LastRunStats() const;

    // Ends every running transfer at once (no partial files are left).
    void AbortTransfers();
    // Stops both jobs and waits for them; the views' questions answer "no".
    void Shutdown();
    void WaitForJobs();

private:
    // CNamingHost
    SaveSettings CurrentSaveSettings() const override;
    ST_PERLISTRECORD AlbumRow(int albumIndex) const override;
    int AlbumCount() const override;
    int ChosenAlbumCount() const override;
    QString ListFolder1() const override;
    QString PreviousMarker() const override;
    void SetPreviousMarker(const QString& marker) override;
    void EndAlbumListing() override;
    void SetProgressText(const QString& text) override;
    bool KeepsArchive() const override;

    void GetListFunc();
    // The run gets its albums from whoever starts it, never from the view's
    // selection as it stands when the thread gets round to reading it.
    void DownPicFunc(const QList<int>& chosenAlbums);
    void ClickDownload(const QList<int>& chosenAlbums);
    bool StartThread(std::thread& slot, std::function<void()> body, const char* name);

    IKestrelView& view_;
    CAlbumList albums_;

    mutable std::mutex mutex_; // guards the texts and settings below
    SettingsBlock settings_{};
    ExtendedSettings extended_;
    std::function<void(ExtendedSettings&)> extendedOverrides_;
    QString startupFolder_;
    QString addressText_;
    QString savePathText_;
    QList<int> selectedAlbums_;
    QStringList configItems_;
    QString previousMarker_;
    QString listFolder1_;
    QString listFolder2_;
    int sourceComboSelection_ = SOURCE_INSTAGRAM;
    std::shared_ptr<CPictureList> pictures_; // the album being downloaded
    ST_RUNSTATS lastRun_;

    std::atomic<bool> ready_{false};
    std::atomic<int> listState_{LIST_IDLE};
    std::atomic<int> downloadState_{DOWNLOAD_IDLE};
    std::atomic<bool> stopFlag_{false};  // no further picture downloads
    std::atomic<bool> abortFlag_{false}; // end running transfers at once
    std::atomic<bool> monitorRunning_{false};
    std::atomic<bool> albumDownloading_{false}; // downloads follow the running listing
    std::atomic<bool> closing_{false};

    std::mutex threadsMutex_;
    std::thread listThread_;
    std::thread downloadThread_;
};
