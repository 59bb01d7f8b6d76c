// The settings block: every user setting in one fixed 19808-byte record, stored
// byte for byte as soft.dat. Numbers are little-endian; texts are zero-terminated,
// zero-filled UTF-16 arrays.
#pragma once

#include <QString>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr int SOURCE_SLOTS = 24;
inline constexpr int HISTORY_ENTRIES = 5;
inline constexpr int SETTING_TEXT_CHARS = 40; // the dialogs store at most 38
inline constexpr int HISTORY_TEXT_CHARS = 400;
inline constexpr int SETTINGS_BLOCK_SIZE = 19808;

// Option bits of SaveSettings::options, each toggled by one menu command.
enum OptionFlags : std::uint16_t {
    OPT_FIX_FORMAT = 0x0001,      // correct extensions from content
    OPT_FIX_ORDER = 0x0002,       // restore picture order through file times
    OPT_ORIGINAL_NAMES = 0x0004,  // write the original-name file
    OPT_LIST_ONLY = 0x0008,       // write a download list instead of downloading
    OPT_OPEN_FOLDER = 0x0010,     // open the download folder when the run ends
    OPT_TAOBAO_MAIN = 0x0020,     // Taobao: main pictures only
    OPT_SKIP_DOWNLOADED = 0x0040, // stop at the previous run's first picture
    OPT_YUPOO_LARGE = 0x0080,     // Yupoo: large pictures instead of originals
    OPT_TAOBAO_DESC = 0x0100,     // Taobao: only pictures of the description
};

// Naming modes and folder modes of SaveSettings.
enum : std::uint8_t { NAMING_DESCRIPTION = 0, NAMING_SEQUENCE = 1, NAMING_ADDRESS = 2 };
enum : std::uint8_t { FOLDER_PER_ALBUM = 0, FOLDER_NONE = 1 };

struct DownSettings {
    std::uint16_t minSizeKB;  // 0 = no lower limit
    std::uint16_t maxSizeKB;  // 0 = no upper limit
    std::uint16_t threads;    // 1..15
    std::uint16_t timeoutSec; // >= 10
};

struct SaveSettings {
    char16_t prefix[SETTING_TEXT_CHARS];
    char16_t suffix[SETTING_TEXT_CHARS];
    char16_t findList[SETTING_TEXT_CHARS];
    char16_t replaceList[SETTING_TEXT_CHARS];
    char16_t folderPrefix[SETTING_TEXT_CHARS];
    char16_t folderSuffix[SETTING_TEXT_CHARS];
    std::uint16_t options; // OptionFlags
    std::uint8_t namingMode;
    std::uint8_t folderMode;
};

struct SettingsBlock {
    DownSettings down[SOURCE_SLOTS];
    SaveSettings save[SOURCE_SLOTS];
    char16_t addressHistory[HISTORY_ENTRIES][HISTORY_TEXT_CHARS];
    char16_t savePathHistory[HISTORY_ENTRIES][HISTORY_TEXT_CHARS];
};

static_assert(std::endian::native == std::endian::little, "soft.dat is stored little-endian");
static_assert(sizeof(DownSettings) == 8);
static_assert(sizeof(SaveSettings) == 484);
static_assert(offsetof(SettingsBlock, save) == 192);
static_assert(offsetof(SettingsBlock, addressHistory) == 11808);
static_assert(offsetof(SettingsBlock, savePathHistory) == 15808);
static_assert(sizeof(SettingsBlock) == SETTINGS_BLOCK_SIZE);

// Reads a fixed text field up to its terminating zero.
template <std::size_t N> QString FixedText(const char16_t (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != 0)
        ++length;
    return QString::fromUtf16(field, static_cast<qsizetype>(length));
}

// Stores a text into a fixed field: cut to N-1 characters, zero-filled.
template <std::size_t N> void SetFixedText(char16_t (&field)[N], const QString& text) {
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), N - 1);
    for (std::size_t i = 0; i < N; ++i)
        field[i] =
            i < length ? static_cast<char16_t>(text.at(static_cast<qsizetype>(i)).unicode()) : 0;
}
