// The menu commands of the main window, their check marks and grey states,
// the interface language and the login window.
#include "KestrelDlg.h"

#include "ComboBox2.h"
#include "ControlIds.h"
#include "LoginAddresses.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "OptionCommands.h"
#include "app/AboutDlg.h"
#include "app/ProductTexts.h"
#include "dialogs/DlgDownSet.h"
#include "dialogs/DlgSaveSet.h"
#include "dialogs/DlgServiceCheck.h"
#include "help/HelpWindow.h"

#include "app/InterfaceTranslation.h"
#include "settings/ExtendedSettings.h"
#include "util/HiddenTexts.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QUrl>

namespace {

// Takes the current facts for the start-up folder and adds the report of this session's last
// service check, which stays empty until a check has reported. OpenAddress and the check's handler
// both build their facts here, so a new help window and a refreshed one show the same.
ST_HELPFACTS HelpFacts(const QString& startupFolder, const QString& serviceCheck) {
    ST_HELPFACTS facts = CurrentHelpFacts(startupFolder);
    facts.serviceCheck = serviceCheck;
    return facts;
}

} // namespace

void CKestrelDlg::OnCommand(int command) {
    const int slot = currentSource_;
    switch (command) {
    case ID_ABOUT_BOX:
    case ID_VERSION_INFO: {
        CAboutDlg about(this);
        about.exec();
        return;
    }
    case ID_FEEDBACK:
        OpenAddress(FeedbackPageAddress());
        return;
    case ID_CONSULT:
        OpenAddress(DecodeHiddenText(HiddenText::ConsultPageAddress));
        return;
    case ID_HELP:
        OpenAddress(DecodeHiddenText(HiddenText::HelpPageAddress));
        return;
    case ID_FILE_TIPS:
        OpenAddress(DecodeHiddenText(HiddenText::FileTipsPageAddress));
        return;
    case ID_LOGIN_IMPORT: {
        controller_.RefreshExtendedSettings();
        const ExtendedSettings extended = controller_.Extended();
        if (!hooks_.importLogin)
            return;
        if (const std::optional<QString> imported =
                hooks_.importLogin(this, CCookieScope({extended.instagramWebHost,
                                                       QUrl(extended.instagramApiAddress).host()})))
            SetControlText(IDC_STATUS, tr("登录：%1").arg(*imported));
        return;
    }
    case ID_CHECK_SERVICE: {
        // The settings the next listing would use, read afresh as a job does.
        controller_.RefreshExtendedSettings();
        auto* check = new CDlgServiceCheck(controller_.AddressText(), controller_.Extended(), this);
        check->setAttribute(Qt::WA_DeleteOnClose);
        connect(check, &CDlgServiceCheck::Checked, this, [this](const QString& report) {
            lastServiceCheck_ = report;
            if (help_)
                help_->SetFacts(HelpFacts(startupFolder_, lastServiceCheck_));
        });
        check->open();
        return;
    }
    case ID_DOWN_SETTINGS: {
        DownSettings down = controller_.Settings().down[slot];
        CDlgDownSet dialog(down, this);
        if (dialog.exec() == QDialog::Accepted)
            controller_.EditSettings([&](SettingsBlock& block) { block.down[slot] = down; });
        return;
    }
    case ID_DOWNLOAD_VIDEOS:
    case ID_DOWNLOAD_ARCHIVE: {
        // Saved at once, like the option items; the next listing reads it.
        const ExtendedSettings stored = ReadExtendedSettings(controller_.StartupFolder());
        const bool videos = command == ID_DOWNLOAD_VIDEOS;
        const bool on = !(videos ? stored.instagramDownloadVideos : stored.downloadArchive);
        if (!WriteExtendedSetting(controller_.StartupFolder(), QStringLiteral("Instagram"),
                                  videos ? kDownloadVideosKey : kDownloadArchiveKey,
                                  on ? QStringLiteral("1") : QStringLiteral("0")))
            QMessageBox::warning(this, windowTitle(), tr("无法保存设置文件"));
        controller_.RefreshExtendedSettings();
        UpdateMenuStates();
        return;
    }
    case ID_LANGUAGE_CHINESE:
        ChooseInterfaceLanguage(EInterfaceLanguage::Chinese);
        return;
    case ID_LANGUAGE_ENGLISH:
        ChooseInterfaceLanguage(EInterfaceLanguage::English);
        return;
    case ID_SAVE_SETTINGS: {
        SaveSettings naming = controller_.Settings().save[slot];
        CDlgSaveSet dialog(naming, this);
        if (dialog.exec() == QDialog::Accepted)
            controller_.EditSettings([&](SettingsBlock& block) { block.save[slot] = naming; });
        return;
    }
    default:
        break;
    }
    if (OptionBitOf(command) != 0) {
        controller_.EditSettings(
            [&](SettingsBlock& block) { ApplyOptionCommand(command, block.save[slot].options); });
        UpdateMenuStates();
        return;
    }
    if (IsLoginCommand(command)) {
        hooks_.openLoginWindow(this, LoginStartAddress(command, addressCombo_->currentText(),
                                                       subKindCombo_->currentIndex()));
    }
}

void CKestrelDlg::UpdateMenuStates() {
    menu_->UpdateItemStates(controller_.Settings().save[currentSource_].options, currentSource_);
    const ExtendedSettings extended = ReadExtendedSettings(controller_.StartupFolder());
    if (QAction* videos = menu_->Action(ID_DOWNLOAD_VIDEOS))
        videos->setChecked(extended.instagramDownloadVideos);
    if (QAction* archive = menu_->Action(ID_DOWNLOAD_ARCHIVE))
        archive->setChecked(extended.downloadArchive);
    menu_->ShowInterfaceLanguage(chosenLanguage_.value_or(InterfaceLanguageInUse()));
}

// Compares with the choice saved in this session, not only with the language in use. Started in
// Chinese, a switch to English is saved; picking Chinese again then differs from the saved English
// and is written too, which undoes the switch.
void CKestrelDlg::ChooseInterfaceLanguage(EInterfaceLanguage language) {
    // Both languages, untranslated: the one who switches may not read the one in use.
    if (language != chosenLanguage_.value_or(InterfaceLanguageInUse())) {
        if (WriteInterfaceLanguage(startupFolder_, language)) {
            // Set only after a successful write, so after a failure the same language can be
            // chosen again.
            chosenLanguage_ = language;
            ShowMessage(QStringLiteral("界面语言将在下次启动时生效。\n"
                                       "The interface language takes effect at the next start."));
        } else {
            ShowWarning(QStringLiteral("无法保存界面语言设置。\n"
                                       "The interface language could not be saved."));
        }
    }
    // The check mark the click moved goes back when nothing was saved.
    UpdateMenuStates();
}

// Null before the first help page and again once the window is closed, since the QPointer clears
// itself when the window is deleted.
CHelpWindow* CKestrelDlg::HelpWindow() const {
    return help_;
}

void CKestrelDlg::OpenAddress(const QString& address) {
    if (!IsHelpAddress(address)) {
        // An empty or odd configuration item opens nothing.
        if (IsWebAddress(address))
            hooks_.openWebAddress(address);
        return;
    }
    // One window serves all help pages; after it was closed, a new one is built with the facts of
    // that moment.
    if (!help_) {
        help_ = new CHelpWindow(HelpFacts(startupFolder_, lastServiceCheck_), this);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        help_->SetWebOpener([this](const QString& web) { hooks_.openWebAddress(web); });
    }
    help_->Open(address);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

// Passes the address on as it came, whereas the login commands first derive a start address; the
// hook's result goes back unchanged.
int CKestrelDlg::OnLoginRequest(const QString& address) {
    return hooks_.runLoginWindow(address);
}
