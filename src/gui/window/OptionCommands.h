// The option switches of the settings menu: which bit each command toggles,
// how the two Taobao switches exclude each other, and which items only apply
// to one source.
#pragma once

#include <cstdint>

// The OptionFlags bit that the command shows as its check mark; 0 for other commands.
std::uint16_t OptionBitOf(int command);

// Applies an option command to the option word of the current source. False
// (the word unchanged) for a command that is no option switch.
bool ApplyOptionCommand(int command, std::uint16_t& options);

// Whether the item is greyed for the current source.
bool IsCommandGreyed(int command, int currentSource);
