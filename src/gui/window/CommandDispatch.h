// CCommandDispatch: the menu commands of the main window (and its About
// entry), their check marks and grey states, the interface language, the
// help window and the login windows.
#pragma once

#include "settings/InterfaceLanguage.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class CHelpWindow;
class CKestrelController;
class CMainControls;
class CMessageQueue;
class CSourceSwitch;
class QWidget;
struct ST_WINDOWHOOKS;

class CCommandDispatch : public QObject {
    Q_OBJECT
public:
    // window: the owner of the dialogs and help window; hooks are read when used.
    CCommandDispatch(QWidget& window, CMainControls& controls, CKestrelController& controller,
                     CMessageQueue& messages, const CSourceSwitch& sources,
                     const ST_WINDOWHOOKS& hooks, QString startupFolder);

    void Run(int command);
    // Refreshes check marks and grey states, as when a pop-up opens.
    void UpdateMenuStates();
    // Saves the interface language for the next start and says so in both
    // languages; the menu's check mark then shows the chosen one.
    void ChooseInterfaceLanguage(EInterfaceLanguage language);
    // Opens a web address, or one of the help pages shipped with the program.
    void OpenAddress(const QString& address);
    // The help window, once a help page was opened.
    CHelpWindow* HelpWindow() const;

private:
    void ImportLogin();
    void CheckService();
    // A setting of the INI file turned on or off by its menu item.
    void ToggleExtendedSetting(int command);
    // Writes one setting of the INI file's Instagram section, or says it cannot.
    void SaveExtendedSetting(const QString& key, const QString& value);

    QWidget& window_;
    CMainControls& controls_;
    CKestrelController& controller_;
    CMessageQueue& messages_;
    const CSourceSwitch& sources_;
    const ST_WINDOWHOOKS& hooks_;
    const QString startupFolder_;
    QPointer<CHelpWindow> help_; // deletes itself when closed
    QString lastServiceCheck_;   // this session's last service check, for the feedback page
    // Saved in this session for the next start; the one in use until then.
    std::optional<EInterfaceLanguage> chosenLanguage_;
};
