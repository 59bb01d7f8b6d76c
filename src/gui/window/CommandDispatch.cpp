#include "CommandDispatch.h"

#include "ComboBox2.h"
#include "ControlIds.h"
#include "IncludeCommands.h"
#include "LoginAddresses.h"
#include "MainControls.h"
#include "MainMenu.h"
#include "MenuCommands.h"
#include "MessageQueue.h"
#include "OptionCommands.h"
#include "SourceSwitch.h"
#include "WindowHooks.h"
#include "app/AboutDlg.h"
#include "app/ProductTexts.h"
#include "dialogs/DlgDownSet.h"
#include "dialogs/DlgSaveSet.h"
#include "dialogs/DlgServiceCheck.h"
#include "help/HelpWindow.h"

#include "app/InterfaceTranslation.h"
#include "app/KestrelController.h"
#include "app/LoginSession.h"
#include "settings/ExtendedSettings.h"
#include "util/HiddenTexts.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>

namespace {

ST_HELPFACTS HelpFacts(const QString& startupFolder, const QString& serviceCheck) {
    ST_HELPFACTS facts = CurrentHelpFacts(startupFolder);
    facts.serviceCheck = serviceCheck;
    return facts;
}

} // namespace

CCommandDispatch::CCommandDispatch(QWidget& window, CMainControls& controls,
                                   CKestrelController& controller, CMessageQueue& messages,
                                   const CSourceSwitch& sources, const ST_WINDOWHOOKS& hooks,
                                   QString startupFolder)
    : window_(window), controls_(controls), controller_(controller), messages_(messages),
      sources_(sources), hooks_(hooks), startupFolder_(std::move(startupFolder)) {}

void CCommandDispatch::Run(int command) {
    const int slot = sources_.CurrentSource();
    switch (command) {
    case ID_ABOUT_BOX:
    case ID_VERSION_INFO: {
        CAboutDlg about(&window_);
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
    case ID_LOGIN_IMPORT:
        ImportLogin();
        return;
    case ID_CHECK_SERVICE:
        CheckService();
        return;
    case ID_DOWN_SETTINGS: {
        DownSettings down = controller_.Settings().down[slot];
        CDlgDownSet dialog(down, &window_);
        if (dialog.exec() == QDialog::Accepted)
            controller_.EditSettings([&](SettingsBlock& block) { block.down[slot] = down; });
        return;
    }
    case ID_DOWNLOAD_VIDEOS:
    case ID_DOWNLOAD_ARCHIVE:
        ToggleExtendedSetting(command);
        return;
    case ID_LANGUAGE_CHINESE:
        ChooseInterfaceLanguage(EInterfaceLanguage::Chinese);
        return;
    case ID_LANGUAGE_ENGLISH:
        ChooseInterfaceLanguage(EInterfaceLanguage::English);
        return;
    case ID_SAVE_SETTINGS: {
        SaveSettings naming = controller_.Settings().save[slot];
        CDlgSaveSet dialog(naming, &window_);
        if (dialog.exec() == QDialog::Accepted)
            controller_.EditSettings([&](SettingsBlock& block) { block.save[slot] = naming; });
        return;
    }
    default:
        break;
    }
    if (const std::optional<IncludedKind> kind = IncludedKindOfCommand(command)) {
        const ExtendedSettings stored = ReadExtendedSettings(controller_.StartupFolder());
        SaveExtendedSetting(kIncludedKindsKey,
                            IncludedKindsText(ToggleIncludedKind(stored.includedKinds, *kind)));
        return;
    }
    if (OptionBitOf(command) != 0) {
        controller_.EditSettings(
            [&](SettingsBlock& block) { ApplyOptionCommand(command, block.save[slot].options); });
        UpdateMenuStates();
        return;
    }
    if (IsLoginCommand(command)) {
        hooks_.openLoginWindow(&window_,
                               LoginStartAddress(command, controls_.AddressCombo()->currentText(),
                                                 controls_.SubKindCombo()->currentIndex()));
    }
}

CHelpWindow* CCommandDispatch::HelpWindow() const {
    return help_;
}

void CCommandDispatch::ImportLogin() {
    controller_.RefreshExtendedSettings();
    const ExtendedSettings extended = controller_.Extended();
    if (!hooks_.importLogin)
        return;
    if (const std::optional<QString> imported =
            hooks_.importLogin(&window_, LoginScopeOf(extended)))
        controls_.ShowLogin(tr("登录：%1").arg(*imported));
}

void CCommandDispatch::CheckService() {
    // The settings the next listing would use, read afresh as a job does.
    controller_.RefreshExtendedSettings();
    auto* check = new CDlgServiceCheck(
        controller_.AddressText(), controller_.Extended(),
        StoredWindowLogin(startupFolder_, controller_.Extended()).SettingLines(), &window_);
    check->setAttribute(Qt::WA_DeleteOnClose);
    connect(check, &CDlgServiceCheck::Checked, this, [this](const QString& report) {
        lastServiceCheck_ = report;
        if (help_)
            help_->SetFacts(HelpFacts(startupFolder_, lastServiceCheck_));
    });
    check->open();
}

void CCommandDispatch::ToggleExtendedSetting(int command) {
    const ExtendedSettings stored = ReadExtendedSettings(controller_.StartupFolder());
    const bool videos = command == ID_DOWNLOAD_VIDEOS;
    const bool on = !(videos ? stored.instagramDownloadVideos : stored.downloadArchive);
    SaveExtendedSetting(videos ? kDownloadVideosKey : kDownloadArchiveKey,
                        on ? QStringLiteral("1") : QStringLiteral("0"));
}

void CCommandDispatch::SaveExtendedSetting(const QString& key, const QString& value) {
    // Saved at once, like the option items; the next listing reads it.
    if (!WriteExtendedSetting(controller_.StartupFolder(), QStringLiteral("Instagram"), key, value))
        QMessageBox::warning(&window_, window_.windowTitle(), tr("无法保存设置文件"));
    controller_.RefreshExtendedSettings();
    UpdateMenuStates();
}

void CCommandDispatch::UpdateMenuStates() {
    CMainMenu* menu = controls_.Menu();
    menu->UpdateItemStates(controller_.Settings().save[sources_.CurrentSource()].options,
                           sources_.CurrentSource());
    const ExtendedSettings extended = ReadExtendedSettings(controller_.StartupFolder());
    if (QAction* videos = menu->Action(ID_DOWNLOAD_VIDEOS))
        videos->setChecked(extended.instagramDownloadVideos);
    if (QAction* archive = menu->Action(ID_DOWNLOAD_ARCHIVE))
        archive->setChecked(extended.downloadArchive);
    menu->ShowIncludedKinds(extended.includedKinds);
    menu->ShowInterfaceLanguage(chosenLanguage_.value_or(InterfaceLanguageInUse()));
}

void CCommandDispatch::ChooseInterfaceLanguage(EInterfaceLanguage language) {
    // Both languages, untranslated: the one who switches may not read the one in use.
    if (language != chosenLanguage_.value_or(InterfaceLanguageInUse())) {
        if (WriteInterfaceLanguage(startupFolder_, language)) {
            chosenLanguage_ = language;
            messages_.Post(
                QStringLiteral("界面语言将在下次启动时生效。\n"
                               "The interface language takes effect at the next start."));
        } else {
            messages_.PostWarning(QStringLiteral("无法保存界面语言设置。\n"
                                                 "The interface language could not be saved."));
        }
    }
    // The check mark the click moved goes back when nothing was saved.
    UpdateMenuStates();
}

void CCommandDispatch::OpenAddress(const QString& address) {
    if (!IsHelpAddress(address)) {
        // An empty or odd configuration item opens nothing.
        if (IsWebAddress(address))
            hooks_.openWebAddress(address);
        return;
    }
    if (!help_) {
        help_ = new CHelpWindow(HelpFacts(startupFolder_, lastServiceCheck_), &window_);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        help_->SetWebOpener([this](const QString& web) { hooks_.openWebAddress(web); });
    }
    help_->Open(address);
    help_->show();
    help_->raise();
    help_->activateWindow();
}
