#include "MainMenu.h"

#include "IncludeCommands.h"
#include "MenuCommands.h"
#include "OptionCommands.h"

#include "app/InterfaceTranslation.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <utility>

namespace {

// A separator has a null text, so command must be tested before text is translated.
struct ST_MENUITEM {
    int command;      // 0: separator
    const char* text; // UTF-8, translated when the menu is made
};

// The list only refers to its array, which lives as long as the constant it is written in. Pass
// pop-ups by reference; a copy that outlives the constant would refer to a dead array.
struct ST_MENUPOPUP {
    const char* title;
    bool greyed;
    std::initializer_list<ST_MENUITEM> items;
};

const ST_MENUPOPUP kLoginPopup = {
    QT_TRANSLATE_NOOP("CMainMenu", "<登录>(&L)"),
    false,
    {
        {ID_LOGIN_INSTAGRAM, "Instagram"},
        {ID_LOGIN_IMPORT, QT_TRANSLATE_NOOP("CMainMenu", "从浏览器导入登录信息")},
        {ID_LOGIN_QQ, QT_TRANSLATE_NOOP("CMainMenu", "QQ空间/QQ群")},
        {ID_LOGIN_TENCENT_WEIBO,
         QT_TRANSLATE_NOOP("CMainMenu", "腾讯微博（登录时勾上下次自动登录）")},
        {ID_LOGIN_BAIDU, QT_TRANSLATE_NOOP("CMainMenu", "百度")},
        {ID_LOGIN_NETEASE, QT_TRANSLATE_NOOP("CMainMenu", "网易")},
        {ID_LOGIN_RENREN, QT_TRANSLATE_NOOP("CMainMenu", "人人")},
        {ID_LOGIN_YUPOO,
         QT_TRANSLATE_NOOP("CMainMenu", "又拍（下载器没弹窗提示你登录，就不要在这里登录）")},
        {ID_LOGIN_MOKO, QT_TRANSLATE_NOOP("CMainMenu", "美空")},
        {ID_LOGIN_SINA_WEIBO, QT_TRANSLATE_NOOP("CMainMenu", "新浪微博（登录时勾上下次自动登录）")},
        {ID_LOGIN_TAOBAO, QT_TRANSLATE_NOOP("CMainMenu", "淘宝（强烈建议用小号登录）")},
        {ID_LOGIN_56, "56"},
        {ID_LOGIN_HUPU, QT_TRANSLATE_NOOP("CMainMenu", "虎扑")},
        {ID_LOGIN_CUSTOM, QT_TRANSLATE_NOOP("CMainMenu", "自定义登录")},
    }};

const ST_MENUPOPUP kSettingsPopup = {
    QT_TRANSLATE_NOOP("CMainMenu", "<设置>(&S)"),
    false,
    {
        {ID_DOWN_SETTINGS, QT_TRANSLATE_NOOP("CMainMenu", "下载参数设置")},
        {ID_SAVE_SETTINGS, QT_TRANSLATE_NOOP("CMainMenu", "文件名设置")},
        {0, nullptr},
        {ID_LIST_ONLY, QT_TRANSLATE_NOOP("CMainMenu", "只生成迅雷下载列表")},
        {ID_ORIGINAL_NAMES, QT_TRANSLATE_NOOP("CMainMenu", "生成图片原始名文件")},
        {0, nullptr},
        {ID_FIX_ORDER, QT_TRANSLATE_NOOP("CMainMenu", "修正图片顺序")},
        {ID_FIX_FORMAT, QT_TRANSLATE_NOOP("CMainMenu", "修正图片格式")},
        {ID_SKIP_DOWNLOADED, QT_TRANSLATE_NOOP("CMainMenu", "不下载以前下载过的图片")},
        {ID_OPEN_FOLDER_AFTER, QT_TRANSLATE_NOOP("CMainMenu", "下载完成后打开保存路径")},
        {ID_DOWNLOAD_VIDEOS, QT_TRANSLATE_NOOP("CMainMenu", "同时下载视频")},
        {ID_DOWNLOAD_ARCHIVE, QT_TRANSLATE_NOOP("CMainMenu", "记录已下载的图片，不重复下载")},
        {0, nullptr},
        {ID_TAOBAO_MAIN, QT_TRANSLATE_NOOP("CMainMenu", "只下载淘宝宝贝主图")},
        {ID_TAOBAO_DESC, QT_TRANSLATE_NOOP("CMainMenu", "只下载宝贝描述里的图片")},
        {ID_YUPOO_LARGE,
         QT_TRANSLATE_NOOP("CMainMenu", "又拍相册下载大图（不勾选为下载原图，下载原图速度更慢）")},
    }};

const ST_MENUPOPUP kImportExportPopup = {
    QT_TRANSLATE_NOOP("CMainMenu", "<导入/导出>(&I)"),
    true,
    {
        {ID_IMPORT_DOWNLOAD_FILE, QT_TRANSLATE_NOOP("CMainMenu", "导入下载文件并开始下载")},
        {0, nullptr},
        {ID_EXPORT_DOWNLOAD_FILE, QT_TRANSLATE_NOOP("CMainMenu", "导出下载文件")},
        {ID_EXPORT_THUNDER_LIST, QT_TRANSLATE_NOOP("CMainMenu", "导出迅雷下载列表")},
    }};

const ST_MENUPOPUP kToolsPopup = {
    QT_TRANSLATE_NOOP("CMainMenu", "<辅助功能>(&T)"),
    false,
    {{ID_FILE_TIPS, QT_TRANSLATE_NOOP("CMainMenu", "文件处理")},
     {ID_CHECK_SERVICE, QT_TRANSLATE_NOOP("CMainMenu", "检测 Instagram 连接")}}};

const ST_MENUPOPUP kHelpPopup = {QT_TRANSLATE_NOOP("CMainMenu", "<帮助>(&H)"),
                                 false,
                                 {
                                     {ID_HELP, QT_TRANSLATE_NOOP("CMainMenu", "使用说明")},
                                     {ID_CONSULT, QT_TRANSLATE_NOOP("CMainMenu", "软件咨询")},
                                     {ID_FEEDBACK, QT_TRANSLATE_NOOP("CMainMenu", "问题反馈")},
                                     {0, nullptr},
                                     {ID_VERSION_INFO, QT_TRANSLATE_NOOP("CMainMenu", "版本信息")},
                                 }};

// The greyed top-level item that keeps the help pop-up apart from the others.
constexpr int kSpacerBlanks = 13;

} // namespace

CMainMenu::CMainMenu(QWidget* parent) : QMenuBar(parent) {
    const auto addPopup = [this](const ST_MENUPOPUP& popup) {
        QMenu* menu = addMenu(tr(popup.title));
        menu->menuAction()->setEnabled(!popup.greyed);
        for (const ST_MENUITEM& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = AddCommand(menu, item.command, tr(item.text));
            action->setCheckable(OptionBitOf(item.command) != 0 ||
                                 item.command == ID_DOWNLOAD_VIDEOS ||
                                 item.command == ID_DOWNLOAD_ARCHIVE);
            action->setEnabled(!popup.greyed);
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainMenu::PopupAboutToShow);
        return menu;
    };
    addPopup(kLoginPopup);
    QMenu* settings = addPopup(kSettingsPopup);
    AddIncludeMenu(settings);
    AddLanguageMenu(settings);
    addPopup(kImportExportPopup);
    addPopup(kToolsPopup);
    QAction* spacer = addAction(QString(kSpacerBlanks, QLatin1Char(' ')));
    spacer->setEnabled(false);
    addPopup(kHelpPopup);
    ShowInterfaceLanguage(InterfaceLanguageInUse());
}

// Registers the item under its command, so a number may be used for one item only: a second insert
// would replace the first in actions_, and the first would no longer be updated.
QAction* CMainMenu::AddCommand(QMenu* menu, int command, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setData(command);
    actions_.insert(command, action);
    connect(action, &QAction::triggered, this, [this, command] { emit CommandTriggered(command); });
    return action;
}

void CMainMenu::AddLanguageMenu(QMenu* settings) {
    // Written in both languages and never translated: whoever cannot read
    // the language in use must still find the way back to the other one.
    settings->addSeparator();
    QMenu* languages = settings->addMenu(QStringLiteral("界面语言 / Language"));
    auto* group = new QActionGroup(languages);
    // A click on one language moves the mark off the other without any code here.
    group->setExclusive(true);
    for (const auto& [command, text] :
         {std::pair{ID_LANGUAGE_CHINESE, u"中文"}, std::pair{ID_LANGUAGE_ENGLISH, u"English"}}) {
        QAction* action = AddCommand(languages, command, QString::fromUtf16(text));
        action->setCheckable(true);
        group->addAction(action);
    }
}

void CMainMenu::AddIncludeMenu(QMenu* settings) {
    auto* include = new QMenu(tr("同时下载"), settings);
    for (const ST_INCLUDECOMMAND& item : IncludeCommands())
        AddCommand(include, item.command, tr(item.text))->setCheckable(true);
    connect(include, &QMenu::aboutToShow, this, &CMainMenu::PopupAboutToShow);
    settings->insertMenu(Action(ID_DOWNLOAD_ARCHIVE), include);
}

void CMainMenu::ShowIncludedKinds(IncludedKinds kinds) {
    for (const ST_INCLUDECOMMAND& item : IncludeCommands())
        Action(item.command)->setChecked(kinds.testFlag(item.kind));
}

// setChecked does not emit triggered, so setting the marks from code sends no CommandTriggered and
// cannot start a language change.
void CMainMenu::ShowInterfaceLanguage(EInterfaceLanguage language) {
    Action(ID_LANGUAGE_CHINESE)->setChecked(language == EInterfaceLanguage::Chinese);
    Action(ID_LANGUAGE_ENGLISH)->setChecked(language == EInterfaceLanguage::English);
}

QAction* CMainMenu::Action(int command) const {
    return actions_.value(command, nullptr);
}

// Walks every registered item. Those without an option bit, such as the languages and the video
// switch, keep their marks.
void CMainMenu::UpdateItemStates(std::uint16_t options, int currentSource) {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const std::uint16_t bit = OptionBitOf(it.key());
        if (bit != 0)
            it.value()->setChecked((options & bit) != 0);
        // The test for these three commands is needed: IsCommandGreyed returns false for all
        // others, so applying it to every item would enable the greyed import and export items.
        // With Taobao as the source, its two items are enabled and the Yupoo one is greyed.
        if (it.key() == ID_YUPOO_LARGE || it.key() == ID_TAOBAO_MAIN || it.key() == ID_TAOBAO_DESC)
            it.value()->setEnabled(!IsCommandGreyed(it.key(), currentSource));
    }
}
