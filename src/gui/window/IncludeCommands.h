// The items of the "同时下载" menu: which kind each one adds to an account's
// rows besides its posts, read from and saved to the same INI key as
// kestrel-cli's --include.
#pragma once

#include "sources/IncludedKinds.h"

#include <QList>

#include <optional>

struct ST_INCLUDECOMMAND {
    int command;
    IncludedKind kind;
    const char* text; // UTF-8, translated in the context of CMainMenu
};

// The items in the order of the menu (that of the account's rows).
const QList<ST_INCLUDECOMMAND>& IncludeCommands();

// The kind the command turns on or off; nothing for any other command.
std::optional<IncludedKind> IncludedKindOfCommand(int command);

// The kinds once the command's item was clicked: its kind turned over, the
// others as they were. Turning off the last kind leaves the posts.
IncludedKinds ToggleIncludedKind(IncludedKinds kinds, IncludedKind kind);
