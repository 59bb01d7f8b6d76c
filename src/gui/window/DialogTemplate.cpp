/*
 * Holds the main window's controls as one constant table and gives read access to it, whole or by
 * control number. CKestrelDlg walks the whole table to create its widgets, then looks up single
 * rows when it fits button rows to their texts. QT_TRANSLATE_NOOP only marks a text, so the table
 * keeps the source text and the caller has to translate it. Positions are likewise raw dialog
 * units until the caller converts them for its font.
 */
#include "DialogTemplate.h"

#include "ControlIds.h"

#include <QtGlobal>

namespace {

using enum ControlKind;

// One control a line: the texts are marked for the translator, who sees them
// in the context "DialogTemplate".
// clang-format off
constexpr ST_CONTROLTEMPLATE kTemplate[] = {
    {IDC_NOTICE, Static, "", 7, 1, 381, 14, false, false},
    {IDC_STATUS, Static, "state1", 12, 1, 99, 11, false, false},
    {IDC_PROGRESS, Static, "state2", 119, 1, 269, 11, false, false},
    {IDC_SOURCE, DropDownList, "", 7, 16, 70, 400, false, false},
    {IDC_QQ_SUBKIND, DropDownList, "", 79, 16, 53, 200, false, false},
    {IDC_ADDRESS, HistoryCombo, "", 134, 16, 252, 162, false, false},
    {IDC_GET_LIST, DefaultButton, QT_TRANSLATE_NOOP("DialogTemplate", "获取相册"), 389, 15, 36, 13, false, false},
    {IDC_DOWNLOAD, PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "下载"), 430, 15, 36, 13, false, true},
    {IDC_STATIC, Static, QT_TRANSLATE_NOOP("DialogTemplate", "保存路径:"), 7, 36, 31, 10, false, false},
    {IDC_SAVE_PATH, HistoryCombo, "", 40, 34, 346, 151, false, false},
    {IDC_CHOOSE_FOLDER, PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "设置"), 389, 34, 36, 13, false, false},
    {IDC_OPEN_FOLDER, PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "打开"), 430, 34, 36, 13, false, false},
    {IDC_ALBUM_GROUP, GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "相册列表"), 3, 48, 465, 246, false, false},
    {IDC_GRID, Grid, "", 6, 60, 459, 231, false, false},
    {IDC_SELECT_ALL, CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "全选"), 441, 49, 23, 10, false, false},
    {IDC_THUMBNAIL_MODE, CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "预览图"), 402, 49, 32, 10, false, false},
    {IDC_SORT_LINK1, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>好评</a>"), 223, 49, 21, 8, true, false},
    {IDC_SORT_LINK2, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>好评</a>"), 246, 49, 21, 8, true, false},
    {IDC_SORT_LINK3, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>好评</a>"), 269, 49, 21, 8, true, false},
    {IDC_FIND_LINK, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>查找</a>"), 376, 49, 21, 8, false, false},
    {IDC_FILTER_LINK, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>筛选</a>"), 346, 49, 21, 8, false, false},
    {IDC_EXPORT_LINK, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>导出</a>"), 316, 49, 21, 8, false, false},
    {IDC_VERSION_TEXT, Static, "", 4, 297, 265, 8, false, false},
    {IDC_UPDATE_LINK, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>程序有更新</a>"), 273, 296, 35, 9, true, false},
    {IDC_MAKER_LINK, Link, QT_TRANSLATE_NOOP("DialogTemplate", "<a>问题与建议</a>"), 315, 296, 152, 9, false, false},
};
// clang-format on

} // namespace

// The span points into the constant table, so it stays valid for the whole run. Row order matters
// to the caller: CKestrelDlg stacks earlier rows above later ones.
std::span<const ST_CONTROLTEMPLATE> MainDialogTemplate() {
    return kTemplate;
}

// Returns the first row with this number, or null when there is none: 1005 gives the row of
// IDC_DOWNLOAD, 1010 gives null. The row belongs to the table and must not be deleted.
const ST_CONTROLTEMPLATE* FindControlTemplate(int id) {
    // By reference, since the address of the row is returned; a copy would be gone after the loop.
    for (const ST_CONTROLTEMPLATE& control : kTemplate) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}
