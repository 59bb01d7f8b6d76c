/*
 * Holds the rules of the option switches apart from the menu widgets. OptionBitOf is the single
 * mapping from command to bit: the menu uses it for check marks and ApplyOptionCommand for the
 * change itself, so the two agree.
 */
#include "OptionCommands.h"

#include "MenuCommands.h"

#include "settings/SettingsBlock.h"
#include "sources/SourceTable.h"

std::uint16_t OptionBitOf(int command) {
    switch (command) {
    case ID_SKIP_DOWNLOADED:
        return OPT_SKIP_DOWNLOADED;
    case ID_YUPOO_LARGE:
        return OPT_YUPOO_LARGE;
    case ID_FIX_ORDER:
        return OPT_FIX_ORDER;
    case ID_FIX_FORMAT:
        return OPT_FIX_FORMAT;
    case ID_LIST_ONLY:
        return OPT_LIST_ONLY;
    case ID_ORIGINAL_NAMES:
        return OPT_ORIGINAL_NAMES;
    case ID_TAOBAO_MAIN:
        return OPT_TAOBAO_MAIN;
    case ID_OPEN_FOLDER_AFTER:
        return OPT_OPEN_FOLDER;
    case ID_TAOBAO_DESC:
        return OPT_TAOBAO_DESC;
    default:
        // Zero means "no option switch", and callers test for it, so no case may return an empty
        // bit.
        return 0;
    }
}

bool ApplyOptionCommand(int command, std::uint16_t& options) {
    const std::uint16_t bit = OptionBitOf(command);
    if (bit == 0)
        return false;
    // The two Taobao switches choose between two picture sets: setting one clears the other.
    const std::uint16_t excluded = command == ID_TAOBAO_MAIN   ? OPT_TAOBAO_DESC
                                   : command == ID_TAOBAO_DESC ? OPT_TAOBAO_MAIN
                                                               : 0;
    // With the description switch on, the main picture command clears it and sets its own bit; the
    // same command again clears that bit, leaving both off. Switching off never turns the other
    // one on.
    if (options & bit)
        options = static_cast<std::uint16_t>(options & ~bit);
    else
        options = static_cast<std::uint16_t>((options & ~excluded) | bit);
    return true;
}

// Depends on the source alone; a greyed switch keeps its bit in the option word.
bool IsCommandGreyed(int command, int currentSource) {
    switch (command) {
    case ID_YUPOO_LARGE:
        return currentSource != SOURCE_YUPOO;
    case ID_TAOBAO_MAIN:
    case ID_TAOBAO_DESC:
        return currentSource != SOURCE_TAOBAO;
    default:
        return false;
    }
}
