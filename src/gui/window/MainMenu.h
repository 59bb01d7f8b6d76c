// Menu 129, the main window's menu bar: its pop-ups, items and separators,
// the check marks and grey states shown when a pop-up opens, and the
// interface language's submenu.
#pragma once

#include "settings/InterfaceLanguage.h"
#include "sources/IncludedKinds.h"

#include <QHash>
#include <QMenuBar>

#include <cstdint>

class QAction;
class QMenu;

class CMainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit CMainMenu(QWidget* parent = nullptr);

    // The item of a command, or nullptr.
    QAction* Action(int command) const;

    // Check marks from the option word and grey states for the source.
    void UpdateItemStates(std::uint16_t options, int currentSource);
    // Checks the items of the kinds an account address brings in.
    void ShowIncludedKinds(IncludedKinds kinds);
    // Checks the item of the language (one of the two, never both).
    void ShowInterfaceLanguage(EInterfaceLanguage language);

signals:
    void CommandTriggered(int command);
    // A pop-up is about to open: the owner refreshes the item states.
    void PopupAboutToShow();

private:
    // An item that emits CommandTriggered(command).
    QAction* AddCommand(QMenu* menu, int command, const QString& text);
    void AddLanguageMenu(QMenu* settings);
    // "同时下载", after the videos' item.
    void AddIncludeMenu(QMenu* settings);

    QHash<int, QAction*> actions_;
};
