// CKestrelDlg: the main window (template 102) as the view of the controller.
// It builds the controls, keeps the controller's inputs current, turns the
// jobs' view calls into control changes on its own thread, and runs the
// start-up: splash, configuration thread, ready transition and update check.
#pragma once

#include "WindowHooks.h"

#include "app/KestrelController.h"
#include "app/KestrelView.h"
#include "remote/RemoteConfig.h"
#include "settings/InterfaceLanguage.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

class CAlbumGrid;
class CAnchoredLayout;
class CComboBox2;
class CHelpWindow;
class CLinkControl;
class CMainMenu;
class CMessageQueue;
class CSplashScreenEx;
struct ST_CONTROLTEMPLATE;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QCheckBox;

struct ST_STARTUPOPTIONS {
    QString currentFolder;   // the start-up folder before the separator is added
    QString documentsFolder; // the user's documents folder
    QString address;         // put into the address box after the clipboard text; may be empty
    bool showSplash = true;
    // Fetches the remote configuration on the start-up thread.
    std::function<ST_REMOTECONFIG(const QString& startupFolder, const std::atomic<bool>* abort)>
        loadRemoteConfig;
};

// The options the program starts with: the process's current folder, the
// documents folder and the configuration exchange.
ST_STARTUPOPTIONS DefaultStartupOptions();

class CKestrelDlg : public QDialog, public IKestrelView {
    Q_OBJECT
public:
    explicit CKestrelDlg(ST_STARTUPOPTIONS options, QWidget* parent = nullptr);
    ~CKestrelDlg() override;

    // Put in place before OnInitDialog.
    void SetHooks(ST_WINDOWHOOKS hooks);

    // The start-up steps of the window; the window stays hidden until the
    // start-up thread reports the configuration.
    bool OnInitDialog();

    CKestrelController& Controller() { return controller_; }
    QWidget* Control(int id) const;
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    CComboBox2* AddressCombo() const { return addressCombo_; }
    CComboBox2* SavePathCombo() const { return savePathCombo_; }
    CAlbumGrid* Grid() const { return grid_; }
    CMainMenu* Menu() const { return menu_; }
    CSplashScreenEx* Splash() const;
    // The help window, once a help page was opened.
    CHelpWindow* HelpWindow() const;
    int CurrentSource() const { return currentSource_; }
    bool IsClosing() const;
    // The queue of every message box and question of the jobs.
    CMessageQueue& Messages() const { return *messages_; }
    // Whether a list job or a download run is under way.
    bool IsJobRunning() const;

    // The one dispatcher of the menu commands (and of the About entry).
    void OnCommand(int command);
    // Refreshes check marks and grey states, as when a pop-up opens.
    void UpdateMenuStates();
    // Saves the interface language for the next start and says so in both
    // languages; the menu's check mark then shows the chosen one.
    void ChooseInterfaceLanguage(EInterfaceLanguage language);
    // The save folder: chosen with the folder browser, opened, or dropped.
    void OnChooseSaveFolder();
    void OnOpenSaveFolder();
    void OnDroppedPath(const QString& path);
    // The grid's right-click menu for a click at position (viewport coordinates).
    void FillGridMenu(QMenu& menu, const QPoint& position);
    // Opens a web address, or one of the help pages shipped with the program.
    void OpenAddress(const QString& address);
    // A worker's login request: the login window, modal; its result.
    int OnLoginRequest(const QString& address);
    // The buttons.
    void OnGetListClicked();
    void OnDownloadClicked();

    // IKestrelView: every call is carried to the window thread.
    void SetStatusText(const QString& text) override;
    void SetProgressText(const QString& text) override;
    void SetAlbumGroupText(const QString& text) override;
    void BeginListUI() override;
    void EndListUI(bool albumsListed) override;
    void BeginDownloadUI() override;
    void EndDownloadUI() override;
    void AlbumsCleared() override;
    void AlbumAdded(int albumIndex, const ST_PERLISTRECORD& row) override;
    void AlbumUpdated(int albumIndex, const ST_PERLISTRECORD& row) override;
    void AllAlbumsSelected() override;
    void AddressHistoryAdded(const QString& address) override;
    void ShowMessage(const QString& text) override;
    void ShowWarning(const QString& text) override;
    void AlbumFellShort(int albumIndex, const QString& reason) override;
    bool AskYesNo(const QString& text) override;
    void OpenUrl(const QString& url) override;
    void OpenFolder(const QString& folder) override;
    void AlbumDownloadEnded(qint64 elapsedSeconds, int total) override;

signals:
    // The window is ready for the user (the configuration has been applied).
    void Ready();

protected:
    void done(int result) override;
    // Esc at idle closes nothing (during a run it asks, as closing does);
    // F10 opens the menu bar.
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Keeps the folder in the save-path history (and its list), once.
    void RecordSavePath(const QString& folder);
    // The folder typed into the save box, once a run has started with it.
    void RecordTypedSavePath();
    // Construction
    void CreateControls();
    void ConnectControls();
    void ConnectGridMenu();
    void PlaceControl(QWidget* widget, const ST_CONTROLTEMPLATE& control);
    // Rows whose texts do not fit (longer English texts) are laid out anew.
    void FitRowsToTexts();

    // The view's changes on the window thread.
    void PostToWindow(std::function<void()> change);
    void ApplyBeginListUI();
    void ApplyEndListUI(bool albumsListed);
    void ApplyBeginDownloadUI();
    void ApplyEndDownloadUI();
    void SetEnabledControls(std::initializer_list<int> ids, bool enabled);
    void SetControlText(int id, const QString& text);
    void FitStatusLines();
    void PushInputs();

    // Start-up
    void ShowSplash();
    void LoadConfigFunc();
    void OnConfigReady();
    void ApplyConfiguration(const ST_REMOTECONFIG& config);
    void CheckForUpdate(const ST_REMOTECONFIG& config);
    void QuitProgram();
    // The first size and place, and the one kept for the next run.
    void PlaceOnScreen();
    void KeepPlacement();

    // Sources
    void OnAddressEditChange();
    void OnAddressHistoryPick();
    void OnSourceChange();

    // Closing: asks first while a job runs; false when the user keeps it running.
    bool ConfirmClose();
    void CloseDown();

    ST_STARTUPOPTIONS options_;
    QString startupFolder_;
    ST_WINDOWHOOKS hooks_;
    CKestrelController controller_;

    QHash<int, QWidget*> controls_;
    CMainMenu* menu_ = nullptr;
    QWidget* client_ = nullptr;
    CAnchoredLayout* controlLayout_ = nullptr;
    CComboBox2* addressCombo_ = nullptr;
    CComboBox2* savePathCombo_ = nullptr;
    QComboBox* sourceCombo_ = nullptr;
    QComboBox* subKindCombo_ = nullptr;
    CAlbumGrid* grid_ = nullptr;
    QPointer<CSplashScreenEx> splash_;
    CMessageQueue* messages_ = nullptr;
    QPointer<CHelpWindow> help_;
    QString lastServiceCheck_; // this session's last service check, for the feedback page
    // Saved in this session for the next start; the one in use until then.
    std::optional<EInterfaceLanguage> chosenLanguage_;

    // The source whose settings and menu items apply; 17 once start-up is done.
    int currentSource_ = 0;

    std::thread configThread_;
    std::atomic<bool> abortConfig_{false};

    bool closedDown_ = false;
    bool shownOnce_ = false;
};
