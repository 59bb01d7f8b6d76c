#include "WindowHooks.h"

#include "MessageBoxes.h"
#include "dialogs/DlgImportLogin.h"
#include "dialogs/DlgWebOpen.h"
#include "dialogs/LoginCookieBridge.h"
#include "dialogs/LoginWindowSlot.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include <memory>

bool IsWebAddress(const QString& address) {
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https"));
}

ST_WINDOWHOOKS DefaultWindowHooks() {
    ST_WINDOWHOOKS hooks;
    hooks.showMessage = [](QWidget* owner, const QString& text) { ShowMessageBox(owner, text); };
    hooks.showWarning = [](QWidget* owner, const QString& text) { ShowWarningBox(owner, text); };
    hooks.askYesNo = [](QWidget* owner, const QString& text) { return AskYesNoBox(owner, text); };
    hooks.openWebAddress = [](const QString& address) {
        if (IsWebAddress(address))
            QDesktopServices::openUrl(QUrl(address.trimmed()));
    };
    hooks.openFolder = [](const QString& folder) {
        if (!folder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    hooks.chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    // One login window at a time: the next command replaces it.
    auto loginWindow = std::make_shared<CLoginWindowSlot>();
    hooks.openLoginWindow = [loginWindow](QWidget* owner, const QString& address) {
        loginWindow->Open(address, owner);
    };
    hooks.runLoginWindow = [](const QString& address) {
        CDlgWebOpen window(address);
        return window.exec();
    };
    hooks.importLogin = [](QWidget* owner, const CCookieScope& scope) -> std::optional<QString> {
        CDlgImportLogin dialog(scope, ProcessBrowserHomes(), owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        ImportIntoLoginBrowser(dialog.Cookies());
        return dialog.Description();
    };
    return hooks;
}
