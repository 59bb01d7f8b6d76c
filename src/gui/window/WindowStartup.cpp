#include "WindowStartup.h"

#include "Clipboard.h"
#include "ComboBox2.h"
#include "ControlIds.h"
#include "MainControls.h"
#include "MessageQueue.h"
#include "ScreenFit.h"
#include "SourceSwitch.h"
#include "WindowHooks.h"
#include "WindowPlacement.h"
#include "app/ProductTexts.h"
#include "app/Resources.h"
#include "app/SplashScreenEx.h"
#include "grid/AlbumGrid.h"

#include "app/KestrelController.h"
#include "app/LoginSession.h"
#include "remote/UpdateCheck.h"
#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"
#include "settings/SettingsStore.h"
#include "settings/StartupFolders.h"
#include "sources/SourceTable.h"
#include "util/HiddenTexts.h"

#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>

#include <system_error>

namespace {

constexpr int kClipboardAddressLimit = 200; // a text this long is no address
const QColor kSplashTransparent(212, 120, 120);
constexpr int kForcedUpdateDelayMs = 1000;

} // namespace

ST_STARTUPOPTIONS DefaultStartupOptions() {
    ST_STARTUPOPTIONS options;
    options.currentFolder = QDir::currentPath();
    options.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    options.loadRemoteConfig = [](const QString& startupFolder, const std::atomic<bool>* abort) {
        return LoadRemoteConfig(startupFolder, abort);
    };
    return options;
}

CWindowStartup::CWindowStartup(QWidget& window, CMainControls& controls,
                               CKestrelController& controller, CMessageQueue& messages,
                               CSourceSwitch& sources, const ST_WINDOWHOOKS& hooks,
                               const ST_STARTUPOPTIONS& options, QString startupFolder)
    : window_(window), controls_(controls), controller_(controller), messages_(messages),
      sources_(sources), hooks_(hooks), options_(options),
      startupFolder_(std::move(startupFolder)) {}

CWindowStartup::~CWindowStartup() {
    Stop();
}

bool CWindowStartup::Run() {
    if (configThread_.joinable() || stopped_)
        return false; // the start-up runs once
    window_.setWindowIcon(QIcon(APPLICATION_ICON));
    window_.setWindowTitle(ProductTitle());
    controls_.SetNotice(DecodeHiddenText(HiddenText::NoticeText));
    controls_.Grid()->SetupAlbumGrid();
    LoadSettings();
    ShowLogin();

    if (options_.showSplash)
        ShowSplash();
    try {
        configThread_ = std::thread([this] { LoadConfigFunc(); });
    } catch (const std::system_error&) {
        LoadConfigFunc(); // without a thread of its own the start-up still ends
    }
    window_.hide();
    PlaceOnScreen();
    controls_.Control(IDC_MAKER_LINK)->setEnabled(true);
    return true;
}

void CWindowStartup::LoadSettings() {
    CComboBox2* addresses = controls_.AddressCombo();
    CComboBox2* savePaths = controls_.SavePathCombo();
    // An address copied before the start is offered in the address box.
    const QString clipboard = GetClipboardText().trimmed();
    if (!clipboard.isEmpty() && clipboard.size() < kClipboardAddressLimit)
        addresses->SetEditText(clipboard);
    if (!options_.address.isEmpty())
        addresses->SetEditText(options_.address);

    savePaths->SetEditText(
        ChooseInitialSavePath(startupFolder_, options_.documentsFolder, QString()));
    // A soft.dat or INI file that is no regular file (or too large) is left
    // alone and the defaults serve; say so.
    const QString settingsProblem = SettingsFileProblem(startupFolder_);
    const QString iniProblem = CIni(ExtendedSettingsFilePath(startupFolder_)).Problem();
    controller_.LoadSettings(startupFolder_);
    for (const QString& problem : {settingsProblem, iniProblem}) {
        if (!problem.isEmpty())
            messages_.Post(problem);
    }
    const QStringList numberProblems = ReadExtendedSettings(startupFolder_).problems;
    for (const QString& problem : numberProblems)
        messages_.Post(problem);
    const SettingsBlock settings = controller_.Settings();
    addresses->ClearList();
    for (const QString& address : HistoryItems(settings, HISTORY_ADDRESS))
        addresses->AddItem(address);
    savePaths->ClearList();
    const QStringList savePathHistory = HistoryItems(settings, HISTORY_SAVE_PATH);
    for (const QString& path : savePathHistory)
        savePaths->AddItem(path);
    if (!savePathHistory.isEmpty())
        savePaths->SetEditText(savePathHistory.first());
    emit InputsLoaded();
}

CSplashScreenEx* CWindowStartup::Splash() const {
    return splash_;
}

void CWindowStartup::ShowLogin() {
    // The process's jar already holds the login.
    controller_.RefreshExtendedSettings();
    controls_.ShowLogin(
        tr("登录：%1").arg(StoredWindowLogin(startupFolder_, controller_.Extended()).Describe()));
}

void CWindowStartup::Stop() {
    stopped_ = true;
    abortConfig_ = true;
    if (configThread_.joinable())
        configThread_.join();
    if (splash_)
        splash_->Hide();
}

void CWindowStartup::PlaceOnScreen() {
    // The template's size where the screen holds it; on a smaller screen the
    // window may shrink to it (the grid first), never below what keeps every
    // control usable.
    const QSize design = window_.sizeHint();
    const QSize least = window_.minimumSizeHint();
    window_.resize(design);
    // Where it was last time, which also says the screen it belongs on.
    if (const std::optional<ST_WINDOWPLACEMENT> stored = ReadWindowPlacement(startupFolder_))
        ApplyPlacement(window_, *stored);
    const QSize room = RoomOnScreen(&window_, ScreenForWindow(&window_));
    window_.setMinimumSize(design.boundedTo(room).expandedTo(least));
}

void CWindowStartup::KeepPlacement() {
    if (shownOnce_)
        WriteWindowPlacement(startupFolder_, PlacementOf(window_));
}

void CWindowStartup::ShowSplash() {
    auto splash = std::make_unique<CSplashScreenEx>();
    if (!splash->Create(&window_, DecodeHiddenText(HiddenText::SplashText), 0,
                        CSplashScreenEx::CSS_FADEIN | CSplashScreenEx::CSS_FADEOUT |
                            CSplashScreenEx::CSS_CENTERSCREEN))
        return;
    splash->SetBitmap(SPLASH_PICTURE, kSplashTransparent);
    splash->SetTextFont(QStringLiteral("MS Sans Serif"), 100);
    splash->SetTextRect(QRect(QPoint(30, 50), QPoint(291, 160) - QPoint(1, 1)));
    splash->SetTextColor(Qt::white);
    splash->SetTextFormat(Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft);
    connect(splash.get(), &CSplashScreenEx::EscapeTyped, this, &CWindowStartup::QuitRequested);
    splash->Show();
    // From here the splash deletes itself once it has blended out.
    splash_ = splash.release();
}

void CWindowStartup::LoadConfigFunc() {
    ST_REMOTECONFIG config;
    if (options_.loadRemoteConfig)
        config = options_.loadRemoteConfig(startupFolder_, &abortConfig_);
    if (abortConfig_)
        return;
    controller_.SetConfigItems(config.items);
    // Queued even on the window thread, so both steps keep the order of the window's changes.
    QMetaObject::invokeMethod(
        this, [this] { OnConfigReady(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this, config] { ApplyConfiguration(config); }, Qt::QueuedConnection);
}

void CWindowStartup::OnConfigReady() {
    if (messages_.IsClosed())
        return;
    if (splash_)
        splash_->Hide(); // blends out where it can, then deletes itself
    window_.show();
    shownOnce_ = true;
    // Typing or pasting goes to the address box at once, and replaces the
    // address offered there.
    window_.activateWindow();
    CComboBox2* addresses = controls_.AddressCombo();
    addresses->setFocus(Qt::ActiveWindowFocusReason);
    addresses->lineEdit()->selectAll();
    controller_.SetReady();
}

void CWindowStartup::ApplyConfiguration(const ST_REMOTECONFIG& config) {
    if (messages_.IsClosed())
        return;
    // Without a configuration the source table names the sources.
    QComboBox* sources = controls_.SourceCombo();
    sources->clear();
    sources->addItems(config.sourceNames.isEmpty() ? DefaultSourceNames() : config.sourceNames);
    sources->setCurrentIndex(SOURCE_INSTAGRAM);
    sources_.OnAddressEditChange();
    controller_.SetReady();
    sources_.OnSourceChange();
    CheckForUpdate(config);
    emit Ready();
}

void CWindowStartup::CheckForUpdate(const ST_REMOTECONFIG& config) {
    if (IsNewerVersion(config.items.value(0))) {
        controls_.Control(IDC_UPDATE_LINK)->show();
        hooks_.showMessage(&window_, DecodeHiddenText(HiddenText::UpdateNotice));
        hooks_.openWebAddress(config.items.value(1));
        // The update page gets a moment to open before the program ends.
        QTimer::singleShot(kForcedUpdateDelayMs, this, &CWindowStartup::QuitRequested);
        return;
    }
    // Only a configuration that arrived says the version is the newest;
    // without one (no service, no network) nothing was checked.
    if (config.items.isEmpty()) {
        controls_.SetControlText(IDC_VERSION_TEXT, QString());
        return;
    }
    const QString note = DecodeHiddenText(HiddenText::UpToDateNote);
    controls_.SetControlText(IDC_VERSION_TEXT,
                             config.serverNumber > 0
                                 ? UpToDateStatusLine(note, config.serverNumber, config.entryNumber)
                                 : note);
}
