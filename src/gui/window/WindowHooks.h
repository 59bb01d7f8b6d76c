// What the main window asks of the desktop: message boxes, opening addresses
// and folders, the folder browser and the login window. The defaults do the
// real thing; tests put their own in place so nothing modal or external opens.
#pragma once

#include "net/login/CookieScope.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct ST_WINDOWHOOKS {
    std::function<void(QWidget* owner, const QString& text)> showMessage;
    // A message that says something went wrong (warning icon); showMessage when unset.
    std::function<void(QWidget* owner, const QString& text)> showWarning;
    std::function<bool(QWidget* owner, const QString& text)> askYesNo;
    // Only http and https addresses are handed on.
    std::function<void(const QString& address)> openWebAddress;
    std::function<void(const QString& folder)> openFolder;
    // The chosen folder, or empty when the user cancels.
    std::function<QString(QWidget* owner, const QString& title, const QString& start)> chooseFolder;
    // Opens the modeless login window at the address, replacing the previous one.
    std::function<void(QWidget* owner, const QString& address)> openLoginWindow;
    // Runs the login window modally for a worker; returns its result.
    std::function<int(const QString& address)> runLoginWindow;
    // Asks where to import a login from (cookies of scope); the description
    // of what was taken into the login browser, or none when cancelled.
    std::function<std::optional<QString>(QWidget* owner, const CCookieScope& scope)> importLogin;
    // A listing or a download ended (on the window thread, handed over from
    // the worker): the program keeps what the run refreshed of the login.
    // Unset: nothing is kept.
    std::function<void()> runEnded;
};

// Message boxes, QDesktopServices, QFileDialog and CDlgWebOpen.
ST_WINDOWHOOKS DefaultWindowHooks();

// Whether the address is an http or https address (anything else is not opened).
bool IsWebAddress(const QString& address);
