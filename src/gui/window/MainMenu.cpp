#include "MainMenu.h"

#include "MenuCommands.h"
#include "OptionCommands.h"

#include <QAction>
#include <QMenu>

namespace {

struct ST_MENUITEM {
    int command; // 0: separator
    const char16_t* text;
};

struct ST_MENUPOPUP {
    const char16_t* title;
    bool greyed;
    std::initializer_list<ST_MENUITEM> items;
};

const ST_MENUPOPUP kLoginPopup = {
    u"<登录>",
    false,
    {
        {ID_LOGIN_INSTAGRAM, u"Instagram"},
        {ID_LOGIN_QQ, u"QQ空间/QQ群"},
        {ID_LOGIN_TENCENT_WEIBO, u"腾讯微博（登录时勾上下次自动登录）"},
        {ID_LOGIN_BAIDU, u"百度"},
        {ID_LOGIN_NETEASE, u"网易"},
        {ID_LOGIN_RENREN, u"人人"},
        {ID_LOGIN_YUPOO, u"又拍（下载器没弹窗提示你登录，就不要在这里登录）"},
        {ID_LOGIN_MOKO, u"美空"},
        {ID_LOGIN_SINA_WEIBO, u"新浪微博（登录时勾上下次自动登录）"},
        {ID_LOGIN_TAOBAO, u"淘宝（强烈建议用小号登录）"},
        {ID_LOGIN_56, u"56"},
        {ID_LOGIN_HUPU, u"虎扑"},
        {ID_LOGIN_CUSTOM, u"自定义登录"},
    }};

const ST_MENUPOPUP kSettingsPopup = {
    u"<设置>",
    false,
    {
        {ID_DOWN_SETTINGS, u"下载参数设置"},
        {ID_SAVE_SETTINGS, u"文件名设置"},
        {0, nullptr},
        {ID_LIST_ONLY, u"只生成迅雷下载列表"},
        {ID_ORIGINAL_NAMES, u"生成图片原始名文件"},
        {0, nullptr},
        {ID_FIX_ORDER, u"修正图片顺序"},
        {ID_FIX_FORMAT, u"修正图片格式"},
        {ID_SKIP_DOWNLOADED, u"不下载以前下载过的图片"},
        {ID_OPEN_FOLDER_AFTER, u"下载完成后打开保存路径"},
        {ID_DOWNLOAD_VIDEOS, u"同时下载视频"},
        {0, nullptr},
        {ID_TAOBAO_MAIN, u"只下载淘宝宝贝主图"},
        {ID_TAOBAO_DESC, u"只下载宝贝描述里的图片"},
        {ID_YUPOO_LARGE, u"又拍相册下载大图（不勾选为下载原图，下载原图速度更慢）"},
    }};

const ST_MENUPOPUP kImportExportPopup = {u"<导入/导出>",
                                         true,
                                         {
                                             {ID_IMPORT_DOWNLOAD_FILE, u"导入下载文件并开始下载"},
                                             {0, nullptr},
                                             {ID_EXPORT_DOWNLOAD_FILE, u"导出下载文件"},
                                             {ID_EXPORT_THUNDER_LIST, u"导出迅雷下载列表"},
                                         }};

const ST_MENUPOPUP kToolsPopup = {
    u"<辅助功能>",
    false,
    {{ID_FILE_TIPS, u"文件处理"}, {ID_CHECK_SERVICE, u"检测 Instagram 连接"}}};

const ST_MENUPOPUP kHelpPopup = {u"<帮助>",
                                 false,
                                 {
                                     {ID_HELP, u"使用说明"},
                                     {ID_CONSULT, u"软件咨询"},
                                     {ID_FEEDBACK, u"问题反馈"},
                                     {0, nullptr},
                                     {ID_VERSION_INFO, u"版本信息"},
                                 }};

// The greyed top-level item that keeps the help pop-up apart from the others.
constexpr int kSpacerBlanks = 13;

} // namespace

CMainMenu::CMainMenu(QWidget* parent) : QMenuBar(parent) {
    const auto addPopup = [this](const ST_MENUPOPUP& popup) {
        QMenu* menu = addMenu(QString::fromUtf16(popup.title));
        menu->menuAction()->setEnabled(!popup.greyed);
        for (const ST_MENUITEM& item : popup.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf16(item.text));
            action->setData(item.command);
            action->setCheckable(OptionBitOf(item.command) != 0 ||
                                 item.command == ID_DOWNLOAD_VIDEOS);
            action->setEnabled(!popup.greyed);
            actions_.insert(item.command, action);
            const int command = item.command;
            connect(action, &QAction::triggered, this,
                    [this, command] { emit CommandTriggered(command); });
        }
        connect(menu, &QMenu::aboutToShow, this, &CMainMenu::PopupAboutToShow);
    };
    addPopup(kLoginPopup);
    addPopup(kSettingsPopup);
    addPopup(kImportExportPopup);
    addPopup(kToolsPopup);
    QAction* spacer = addAction(QString(kSpacerBlanks, QLatin1Char(' ')));
    spacer->setEnabled(false);
    addPopup(kHelpPopup);
}

QAction* CMainMenu::Action(int command) const {
    return actions_.value(command, nullptr);
}

void CMainMenu::UpdateItemStates(std::uint16_t options, int currentSource) {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const std::uint16_t bit = OptionBitOf(it.key());
        if (bit != 0)
            it.value()->setChecked((options & bit) != 0);
        if (it.key() == ID_YUPOO_LARGE || it.key() == ID_TAOBAO_MAIN || it.key() == ID_TAOBAO_DESC)
            it.value()->setEnabled(!IsCommandGreyed(it.key(), currentSource));
    }
}
