// CWindowStartup: the start-up of the main window: the steps of its
// initialisation, the splash, the start-up thread with the configuration,
// the ready transition and the update check; and the window's place on the
// screen, read at the start and kept at the end.
#pragma once

#include "remote/RemoteConfig.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class CKestrelController;
class CMainControls;
class CMessageQueue;
class CSourceSwitch;
class CSplashScreenEx;
class QWidget;
struct ST_WINDOWHOOKS;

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

class CWindowStartup : public QObject {
    Q_OBJECT
public:
    // window: the main window, hidden until the configuration has been
    // applied; hooks are read when used.
    CWindowStartup(QWidget& window, CMainControls& controls, CKestrelController& controller,
                   CMessageQueue& messages, CSourceSwitch& sources, const ST_WINDOWHOOKS& hooks,
                   const ST_STARTUPOPTIONS& options, QString startupFolder);
    ~CWindowStartup() override;

    // The steps up to the start-up thread; false when the start-up ran
    // already or was stopped.
    bool Run();
    // Stops the start-up thread and the splash; nothing further happens.
    void Stop();
    // The window's size and place for the next start, once it was shown.
    void KeepPlacement();
    CSplashScreenEx* Splash() const;

signals:
    // The settings are loaded and in the boxes: the controller takes the inputs.
    void InputsLoaded();
    // The window is ready for the user (the configuration has been applied).
    void Ready();
    // Esc on the splash, or a forced update: the program ends.
    void QuitRequested();

private:
    void LoadSettings();
    // Names the login the window's requests carry, and its account.
    void ShowLogin();
    void ShowSplash();
    void LoadConfigFunc();
    void OnConfigReady();
    void ApplyConfiguration(const ST_REMOTECONFIG& config);
    void CheckForUpdate(const ST_REMOTECONFIG& config);
    // The first size and place, and the one kept for the next run.
    void PlaceOnScreen();

    QWidget& window_;
    CMainControls& controls_;
    CKestrelController& controller_;
    CMessageQueue& messages_;
    CSourceSwitch& sources_;
    const ST_WINDOWHOOKS& hooks_;
    const ST_STARTUPOPTIONS& options_;
    const QString startupFolder_;

    QPointer<CSplashScreenEx> splash_; // deletes itself once it has blended out
    std::thread configThread_;
    std::atomic<bool> abortConfig_{false};
    bool stopped_ = false;
    bool shownOnce_ = false;
};
