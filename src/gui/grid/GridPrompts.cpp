/*
 * Supplies the grid's prompt callbacks, which open their dialogs on the top-level window of the
 * owner widget.
 */
#include "grid/GridPrompts.h"

#include "grid/DlgFind.h"
#include "grid/MyGridCtrl.h"

#include "MessageBoxes.h"

void CentreOver(QWidget* window, const QWidget* owner) {
    if (!owner)
        return;
    const QRect area = owner->window()->frameGeometry();
    // rect() starts at 0,0, so its centre is half the window's size: an owner 400 wide at x 100
    // puts a 200 wide window at 299 - 99 = 200.
    window->move(area.center() - window->rect().center());
}

ST_GRIDPROMPTS DefaultGridPrompts(QWidget* owner, CMyGridCtrl* grid) {
    ST_GRIDPROMPTS prompts;
    // The callbacks hold the bare owner and grid pointers, so both must outlive them.
    prompts.askYesNo = [owner](const QString& text, const QString& caption) {
        return AskYesNoBox(owner->window(), text, caption);
    };
    prompts.showMessage = [owner](const QString& text) { ShowMessageBox(owner->window(), text); };
    // Empty: the grid shows its own save-file dialog.
    prompts.chooseExportFile = nullptr;
    prompts.askFilterKeyword = [owner, grid]() -> std::optional<QString> {
        CDlgFind prompt(owner->window());
        prompt.SetGrid(grid);
        prompt.SetMode(CDlgFind::FILTER_MODE);
        CentreOver(&prompt, owner);
        if (prompt.exec() != QDialog::Accepted)
            return std::nullopt;
        return prompt.Keyword();
    };
    return prompts;
}
