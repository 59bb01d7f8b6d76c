// CKestrelDlg: the main window (template 102) as the view of the controller.
// It owns the parts of the window (its controls, the source switch, the save
// folder commands, the menu commands, the grid's menu and the start-up),
// keeps the controller's inputs current and turns the jobs' view calls into
// control changes on its own thread.
#pragma once

#include "CommandDispatch.h"
#include "GridMenu.h"
#include "MainControls.h"
#include "MessageQueue.h"
#include "SaveFolderCommands.h"
#include "SourceSwitch.h"
#include "WindowHooks.h"
#include "WindowStartup.h"

#include "app/KestrelController.h"
#include "app/KestrelView.h"
#include "settings/InterfaceLanguage.h"

#include <QDialog>

#include <functional>

class CAlbumGrid;
class CComboBox2;
class CHelpWindow;
class CMainMenu;
class CSplashScreenEx;
class QMenu;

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
    QWidget* Control(int id) const { return controls_.Control(id); }
    template <class T> T* ControlAs(int id) const { return controls_.ControlAs<T>(id); }
    CComboBox2* AddressCombo() const { return controls_.AddressCombo(); }
    CComboBox2* SavePathCombo() const { return controls_.SavePathCombo(); }
    CAlbumGrid* Grid() const { return controls_.Grid(); }
    CMainMenu* Menu() const { return controls_.Menu(); }
    CSplashScreenEx* Splash() const { return startup_.Splash(); }
    // The help window, once a help page was opened.
    CHelpWindow* HelpWindow() const { return commands_.HelpWindow(); }
    int CurrentSource() const { return sources_.CurrentSource(); }
    bool IsClosing() const { return messages_.IsClosed(); }
    // The queue of every message box and question of the jobs.
    CMessageQueue& Messages() { return messages_; }
    // Whether a list job or a download run is under way.
    bool IsJobRunning() const;

    // The one dispatcher of the menu commands (and of the About entry).
    void OnCommand(int command) { commands_.Run(command); }
    // Refreshes check marks and grey states, as when a pop-up opens.
    void UpdateMenuStates() { commands_.UpdateMenuStates(); }
    void ChooseInterfaceLanguage(EInterfaceLanguage language) {
        commands_.ChooseInterfaceLanguage(language);
    }
    // The save folder: chosen with the folder browser, opened, or dropped.
    void OnChooseSaveFolder() { saveFolders_.Choose(); }
    void OnOpenSaveFolder() { saveFolders_.Open(); }
    void OnDroppedPath(const QString& path) { saveFolders_.Drop(path); }
    // The grid's right-click menu for a click at position (viewport coordinates).
    void FillGridMenu(QMenu& menu, const QPoint& position) { gridMenu_.Fill(menu, position); }
    // Opens a web address, or one of the help pages shipped with the program.
    void OpenAddress(const QString& address) { commands_.OpenAddress(address); }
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
    void ConnectControls();
    ST_GRIDMENUACTIONS GridMenuActions();

    // The view's changes on the window thread.
    void PostToWindow(std::function<void()> change);
    void ApplyBeginListUI();
    void ApplyEndListUI(bool albumsListed);
    void ApplyBeginDownloadUI();
    void ApplyEndDownloadUI();
    void PushInputs();

    // Closing: asks first while a job runs; false when the user keeps it running.
    bool ConfirmClose();
    void CloseDown();
    void QuitProgram();

    ST_STARTUPOPTIONS options_;
    QString startupFolder_;
    ST_WINDOWHOOKS hooks_;
    CKestrelController controller_;
    CMessageQueue messages_;
    CMainControls controls_;
    CSourceSwitch sources_;
    CSaveFolderCommands saveFolders_;
    CCommandDispatch commands_;
    CGridMenu gridMenu_;
    CWindowStartup startup_;
    bool closedDown_ = false;
};
