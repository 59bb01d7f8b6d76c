// Control numbers of the main window (template 102). Tests and the view code
// find the controls by these numbers.
#pragma once

enum ControlId : int {
    IDC_STATIC = -1,
    IDC_SAVE_PATH = 1000,
    IDC_ADDRESS = 1001,
    IDC_SOURCE = 1002,
    IDC_GRID = 1003,
    IDC_GET_LIST = 1004,
    IDC_DOWNLOAD = 1005,
    IDC_PROGRESS = 1006,
    IDC_CHOOSE_FOLDER = 1007,
    IDC_OPEN_FOLDER = 1008,
    IDC_STATUS = 1009,
    IDC_ALBUM_GROUP = 1011,
    IDC_SELECT_ALL = 1012,
    IDC_NOTICE = 1013,
    IDC_THUMBNAIL_MODE = 1014,
    IDC_SORT_LINK1 = 1027,
    IDC_SORT_LINK2 = 1028,
    IDC_SORT_LINK3 = 1029,
    IDC_UPDATE_LINK = 1030,
    IDC_VERSION_TEXT = 1031,
    IDC_MAKER_LINK = 1032,
    IDC_FIND_LINK = 1034,
    IDC_QQ_SUBKIND = 1035,
    IDC_FILTER_LINK = 1036,
    IDC_EXPORT_LINK = 1037,
};

// Controls of the About box (template 100).
enum AboutControlId : int {
    IDC_ABOUT_VERSION = 1014,
    IDC_ABOUT_LINE = 1015,
};
