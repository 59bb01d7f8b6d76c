#include "IncludeCommands.h"

#include "MenuCommands.h"

#include <QCoreApplication>

const QList<ST_INCLUDECOMMAND>& IncludeCommands() {
    static const QList<ST_INCLUDECOMMAND> commands = {
        {ID_INCLUDE_STORIES, IncludedKind::Stories, QT_TRANSLATE_NOOP("CMainMenu", "快拍")},
        {ID_INCLUDE_HIGHLIGHTS, IncludedKind::Highlights, QT_TRANSLATE_NOOP("CMainMenu", "精选")},
        {ID_INCLUDE_REELS, IncludedKind::Reels, "Reels"},
        {ID_INCLUDE_TAGGED, IncludedKind::Tagged, QT_TRANSLATE_NOOP("CMainMenu", "被标记")},
        {ID_INCLUDE_AVATAR, IncludedKind::Avatar, QT_TRANSLATE_NOOP("CMainMenu", "头像")},
    };
    return commands;
}

std::optional<IncludedKind> IncludedKindOfCommand(int command) {
    for (const ST_INCLUDECOMMAND& item : IncludeCommands()) {
        if (item.command == command)
            return item.kind;
    }
    return std::nullopt;
}

IncludedKinds ToggleIncludedKind(IncludedKinds kinds, IncludedKind kind) {
    kinds ^= kind;
    // An account address always brings in something.
    return kinds ? kinds : kDefaultIncludedKinds;
}
