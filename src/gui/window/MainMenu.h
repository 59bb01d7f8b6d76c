// Menu 129, the main window's menu bar: its pop-ups, items and separators,
// and the check marks and grey states shown when a pop-up opens.
#pragma once

#include <QHash>
#include <QMenuBar>

#include <cstdint>

class QAction;

class CMainMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit CMainMenu(QWidget* parent = nullptr);

    // The item of a command, or nullptr.
    QAction* Action(int command) const;

    // Check marks from the option word and grey states for the source.
    void UpdateItemStates(std::uint16_t options, int currentSource);

signals:
    void CommandTriggered(int command);
    // A pop-up is about to open: the owner refreshes the item states.
    void PopupAboutToShow();

private:
    QHash<int, QAction*> actions_;
};
