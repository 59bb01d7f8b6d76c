// The questions the album grid asks the user. The window uses the real
// dialogs; tests put stand-ins in their place.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class CMyGridCtrl;
class QWidget;

struct ST_GRIDPROMPTS {
    // Yes/No box; true for Yes.
    std::function<bool(const QString& text, const QString& caption)> askYesNo;
    std::function<void(const QString& text)> showMessage;
    // The file of the export; empty when the user cancels.
    std::function<QString()> chooseExportFile;
    // The filter keyword (trimmed, may be empty); none when the user cancels.
    std::function<std::optional<QString>()> askFilterKeyword;
};

// Message boxes, the save-file dialog and the filter prompt, owned by owner's window.
ST_GRIDPROMPTS DefaultGridPrompts(QWidget* owner, CMyGridCtrl* grid);

// Centres a window over the window of its owner.
void CentreOver(QWidget* window, const QWidget* owner);
