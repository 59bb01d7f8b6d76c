// Template 102: the main window's controls with their numbers, first texts,
// positions and sizes in dialog units, in the order of the template (which is
// also the tab order).
#pragma once

#include <span>

enum class ControlKind {
    Static,
    DropDownList, // a combo without an edit field
    HistoryCombo, // CComboBox2
    PushButton,
    DefaultButton,
    GroupBox,
    CheckBox,
    Link,
    Grid,
};

struct ST_CONTROLTEMPLATE {
    int id;
    ControlKind kind;
    const char* text; // UTF-8; shown through the translator (context "DialogTemplate")
    int x, y, w, h;   // dialog units; a combo's height is that of its open list
    bool hidden;
    bool disabled;
};

inline constexpr int MAIN_DIALOG_WIDTH = 471;
inline constexpr int MAIN_DIALOG_HEIGHT = 308;

std::span<const ST_CONTROLTEMPLATE> MainDialogTemplate();
const ST_CONTROLTEMPLATE* FindControlTemplate(int id);
