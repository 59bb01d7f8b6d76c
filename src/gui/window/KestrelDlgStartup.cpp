// Start-up of the main window: the steps of its initialisation, the splash,
// the start-up thread with the configuration, the ready transition and the
// update check.
#include "KestrelDlg.h"

#include "Clipboard.h"
#include "ComboBox2.h"
#include "ControlIds.h"
#include "ScreenFit.h"
#include "WindowPlacement.h"
#include "app/ProductTexts.h"
#include "app/Resources.h"
#include "app/SplashScreenEx.h"
#include "grid/AlbumGrid.h"

#include "remote/UpdateCheck.h"
#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"
#include "settings/SettingsStore.h"
#include "settings/StartupFolders.h"
#include "sources/SourceTable.h"
#include "util/HiddenTexts.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <system_error>

namespace {

constexpr int kClipboardAddressLimit = 200; // a text this long is no address
const QColor kSplashTransparent(212, 120, 120);
constexpr int kForcedUpdateDelayMs = 1000;

} // namespace

bool CKestrelDlg::OnInitDialog() {
    if (configThread_.joinable() || closedDown_)
        return false; // the start-up runs once
    setWindowIcon(QIcon(APPLICATION_ICON));
    setWindowTitle(ProductTitle());
    SetControlText(IDC_NOTICE, DecodeHiddenText(HiddenText::NoticeText));
    grid_->SetupAlbumGrid();

    // An address copied before the start is offered in the address box.
    const QString clipboard = GetClipboardText().trimmed();
    if (!clipboard.isEmpty() && clipboard.size() < kClipboardAddressLimit)
        addressCombo_->SetEditText(clipboard);
    if (!options_.address.isEmpty())
        addressCombo_->SetEditText(options_.address);

    savePathCombo_->SetEditText(
        ChooseInitialSavePath(startupFolder_, options_.documentsFolder, QString()));
    // A soft.dat or INI file that is no regular file (or too large) is left
    // alone and the defaults serve; say so.
    const QString settingsProblem = SettingsFileProblem(startupFolder_);
    const QString iniProblem = CIni(ExtendedSettingsFilePath(startupFolder_)).Problem();
    controller_.LoadSettings(startupFolder_);
    for (const QString& problem : {settingsProblem, iniProblem}) {
        if (!problem.isEmpty())
            ShowMessage(problem);
    }
    const QStringList numberProblems = ReadExtendedSettings(startupFolder_).problems;
    for (const QString& problem : numberProblems)
        ShowMessage(problem);
    const SettingsBlock settings = controller_.Settings();
    addressCombo_->ClearList();
    for (const QString& address : HistoryItems(settings, HISTORY_ADDRESS))
        addressCombo_->AddItem(address);
    savePathCombo_->ClearList();
    const QStringList savePaths = HistoryItems(settings, HISTORY_SAVE_PATH);
    for (const QString& path : savePaths)
        savePathCombo_->AddItem(path);
    if (!savePaths.isEmpty())
        savePathCombo_->SetEditText(savePaths.first());
    PushInputs();

    if (options_.showSplash)
        ShowSplash();
    try {
        configThread_ = std::thread([this] { LoadConfigFunc(); });
    } catch (const std::system_error&) {
        LoadConfigFunc(); // without a thread of its own the start-up still ends
    }
    hide();
    PlaceOnScreen();
    Control(IDC_MAKER_LINK)->setEnabled(true);
    return true;
}

void CKestrelDlg::PlaceOnScreen() {
    // The template's size where the screen holds it; on a smaller screen the
    // window may shrink to it (the grid first), never below what keeps every
    // control usable.
    const QSize design = sizeHint();
    const QSize least = minimumSizeHint();
    resize(design);
    // Where it was last time, which also says the screen it belongs on.
    if (const std::optional<ST_WINDOWPLACEMENT> stored = ReadWindowPlacement(startupFolder_))
        ApplyPlacement(*this, *stored);
    const QSize room = RoomOnScreen(this, ScreenForWindow(this));
    setMinimumSize(design.boundedTo(room).expandedTo(least));
}

void CKestrelDlg::KeepPlacement() {
    if (shownOnce_)
        WriteWindowPlacement(startupFolder_, PlacementOf(*this));
}

void CKestrelDlg::ShowSplash() {
    auto* splash = new CSplashScreenEx;
    if (!splash->Create(this, DecodeHiddenText(HiddenText::SplashText), 0,
                        CSplashScreenEx::CSS_FADEIN | CSplashScreenEx::CSS_FADEOUT |
                            CSplashScreenEx::CSS_CENTERSCREEN)) {
        delete splash;
        return;
    }
    splash->SetBitmap(SPLASH_PICTURE, kSplashTransparent);
    splash->SetTextFont(QStringLiteral("MS Sans Serif"), 100);
    splash->SetTextRect(QRect(QPoint(30, 50), QPoint(291, 160) - QPoint(1, 1)));
    splash->SetTextColor(Qt::white);
    splash->SetTextFormat(Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft);
    connect(splash, &CSplashScreenEx::EscapeTyped, this, &CKestrelDlg::QuitProgram);
    splash->Show();
    splash_ = splash;
}

void CKestrelDlg::LoadConfigFunc() {
    ST_REMOTECONFIG config;
    if (options_.loadRemoteConfig)
        config = options_.loadRemoteConfig(startupFolder_, &abortConfig_);
    if (abortConfig_)
        return;
    controller_.SetConfigItems(config.items);
    PostToWindow([this] { OnConfigReady(); });
    PostToWindow([this, config] { ApplyConfiguration(config); });
}

void CKestrelDlg::OnConfigReady() {
    if (IsClosing())
        return;
    if (splash_)
        splash_->Hide(); // blends out where it can, then deletes itself
    show();
    shownOnce_ = true;
    // Typing or pasting goes to the address box at once, and replaces the
    // address offered there.
    activateWindow();
    addressCombo_->setFocus(Qt::ActiveWindowFocusReason);
    addressCombo_->lineEdit()->selectAll();
    controller_.SetReady();
}

void CKestrelDlg::ApplyConfiguration(const ST_REMOTECONFIG& config) {
    if (IsClosing())
        return;
    // Without a configuration the source table names the sources.
    sourceCombo_->clear();
    sourceCombo_->addItems(config.sourceNames.isEmpty() ? DefaultSourceNames()
                                                        : config.sourceNames);
    sourceCombo_->setCurrentIndex(SOURCE_INSTAGRAM);
    OnAddressEditChange();
    controller_.SetReady();
    OnSourceChange();
    CheckForUpdate(config);
    emit Ready();
}

void CKestrelDlg::CheckForUpdate(const ST_REMOTECONFIG& config) {
    if (IsNewerVersion(config.items.value(0))) {
        Control(IDC_UPDATE_LINK)->show();
        hooks_.showMessage(this, DecodeHiddenText(HiddenText::UpdateNotice));
        hooks_.openWebAddress(config.items.value(1));
        // The update page gets a moment to open before the program ends.
        QTimer::singleShot(kForcedUpdateDelayMs, this, &CKestrelDlg::QuitProgram);
        return;
    }
    // Only a configuration that arrived says the version is the newest;
    // without one (no service, no network) nothing was checked.
    if (config.items.isEmpty()) {
        SetControlText(IDC_VERSION_TEXT, QString());
        return;
    }
    const QString note = DecodeHiddenText(HiddenText::UpToDateNote);
    SetControlText(IDC_VERSION_TEXT,
                   config.serverNumber > 0
                       ? UpToDateStatusLine(note, config.serverNumber, config.entryNumber)
                       : note);
}
