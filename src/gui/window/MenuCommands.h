// Command numbers of the main window's menu bar (menu 129) and of the About
// entry that stands in for the system menu.
#pragma once

enum MenuCommand : int {
    ID_ABOUT_BOX = 16,
    ID_FEEDBACK = 32772,
    ID_CONSULT = 32773,
    ID_SKIP_DOWNLOADED = 32774,
    ID_VERSION_INFO = 32775,
    ID_YUPOO_LARGE = 32776,
    ID_DOWN_SETTINGS = 32778,
    ID_SAVE_SETTINGS = 32779,
    ID_LOGIN_QQ = 32781,
    ID_LOGIN_TENCENT_WEIBO = 32782,
    ID_LOGIN_BAIDU = 32789,
    ID_LOGIN_NETEASE = 32790,
    ID_LOGIN_RENREN = 32791,
    ID_LOGIN_YUPOO = 32792,
    ID_LOGIN_MOKO = 32793,
    ID_LOGIN_SINA_WEIBO = 32794,
    ID_LOGIN_CUSTOM = 32795,
    ID_FIX_ORDER = 32799,
    ID_FIX_FORMAT = 32800,
    ID_LIST_ONLY = 32802,
    ID_LOGIN_TAOBAO = 32803,
    ID_ORIGINAL_NAMES = 32804,
    ID_HELP = 32806,
    ID_FILE_TIPS = 32807,
    ID_TAOBAO_MAIN = 32808,
    ID_EXPORT_DOWNLOAD_FILE = 32809,
    ID_EXPORT_THUNDER_LIST = 32810,
    ID_IMPORT_DOWNLOAD_FILE = 32811,
    ID_OPEN_FOLDER_AFTER = 32812,
    ID_LOGIN_56 = 32813,
    ID_TAOBAO_DESC = 32814,
    ID_LOGIN_HUPU = 32815,
    ID_LOGIN_INSTAGRAM = 32816, // the edition's own service; its listing may ask for a login
    ID_DOWNLOAD_VIDEOS = 32817, // an extended setting, not an option bit
    ID_CHECK_SERVICE = 32818,
    ID_LANGUAGE_CHINESE = 32819, // the interface language, saved for the next start
    ID_LANGUAGE_ENGLISH = 32820,
    ID_DOWNLOAD_ARCHIVE = 32821, // an extended setting: the album folders' archives
    ID_LOGIN_IMPORT = 32822,     // a login taken from the user's browser or a cookies.txt
    // The kinds an account address brings in besides its posts (extended settings).
    ID_INCLUDE_STORIES = 32823,
    ID_INCLUDE_HIGHLIGHTS = 32824,
    ID_INCLUDE_REELS = 32825,
    ID_INCLUDE_TAGGED = 32826,
    ID_INCLUDE_AVATAR = 32827,
    ID_FIRST_COMMAND = 32772,
    ID_LAST_COMMAND = 32827,
};
