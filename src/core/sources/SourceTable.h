// The picture sources the program knows. A source's number indexes the source
// combo, the per-source settings slots and the source-specific menu items; this
// edition lists and downloads Instagram accounts only.
#pragma once

#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <string_view>

using SourceKind = std::int32_t;

inline constexpr int SOURCE_COUNT = 19;
inline constexpr SourceKind SOURCE_QQ = 0;
inline constexpr SourceKind SOURCE_YUPOO = 7;
inline constexpr SourceKind SOURCE_TAOBAO = 11;
inline constexpr SourceKind SOURCE_INSTAGRAM = 17;

// Sub-kinds of the QQ source (entries of the sub-kind combo, in this order).
enum : int { QQ_ZONE = 0, QQ_GROUP = 1, QQ_TENCENT_WEIBO = 2 };
inline constexpr int QQ_SUBKIND_COUNT = 3;

// Menu commands that only make sense for one source.
enum : int {
    CMD_YUPOO_LARGE = 32776,
    CMD_TAOBAO_MAIN = 32808,
    CMD_TAOBAO_DESC = 32814,
};

struct ST_SOURCEINFO {
    const char* name; // shown (translated) when no start-up configuration names it; UTF-8
    std::array<std::u16string_view, 3> markers; // address markers in test order; empty = none
    std::array<int, 2> loginCommands;           // menu commands of its login pages; 0 = none
    std::uint16_t firstRunOptions;              // OptionFlags or-ed in on the first run
    std::int8_t firstRunNamingMode;             // -1 = keep the default
    std::u16string_view firstRunPrefix;         // file-name prefix of the first run; empty = none
    std::u16string_view iniSection;             // section of the extended INI file; empty = none
};

const std::array<ST_SOURCEINFO, SOURCE_COUNT>& SourceTable();

// The source combo's entries when the start-up configuration gives none.
QStringList DefaultSourceNames();
// The entries of the QQ sub-kind combo.
QStringList QQSubKindNames();

// Host names that tell the QQ sub-kinds apart.
inline constexpr std::u16string_view TENCENT_WEIBO_HOST = u"t.qq.com";
inline constexpr std::u16string_view QQ_GROUP_HOST = u"qun.qzone.qq.com";

inline QStringView ToStringView(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size()));
}
