/*
 * Keeps the enciphered texts in a constant table and turns one into readable form each time it is
 * asked for, caching nothing. A role is cast to an index into the table, so the table must follow
 * the enum's order, which is checked at compile time. The entry's codec then picks the route:
 * Shift entries are returned as decoded, while XorEsc entries go through the program key and, if
 * they are messages, on to Qt's translation. The plain wording in the table is never read by the
 * decoding here, so a changed text needs both its cipher and its plain form updated.
 */
#include "HiddenTexts.h"

#include "TextCodecs.h"

#include <QCoreApplication>

#include <array>

namespace {

// Shared by the XorEsc entries and CipherWithProgramKey: a new key requires enciphering all those
// entries again, as well as any remote configuration block made with the old one.
constexpr char16_t ProgramKey[] = u"隼眼Kestrel#14";
// The first character is stored 2 code units up and each later one a step further: in "@NAME@",
// '@' becomes 'B' (+2) and 'N' becomes 'Q' (+3).
constexpr int ShiftStart = 2;
constexpr int ShiftStep = 1;

using enum HiddenText;
using enum HiddenTextCodec;

// The program has no web site: its page addresses name the help pages
// shipped with it, which the window shows in its help window.
constexpr std::array<HiddenTextEntry, 20> Table{{
    {NoticeText, XorEsc,
     "C85EE4F21A768F3D4103B3F826BDA58E4F80589A2C8E4076800F1015BED855F18A71AB72357107140964EFD5C9D"
     "8683F7640318C390A791C55DFD1EBA04E843E367B360D7D69B095F7D81A",
     QT_TRANSLATE_NOOP(
         "HiddenTexts",
         "提示：粘贴 Instagram 账号地址后点击“获取相册”，图片会自动下载到保存目录。")},
    {SplashText, XorEsc, "47828586C0F2CEE62B8D0A4A60AD62C1FEEBC6078F797A42A1826DA43F2DF7D9DF",
     QT_TRANSLATE_NOOP("HiddenTexts", "Kestrel 正在读取配置，请稍候……")},
    {UpdateNotice, XorEsc,
     "BEF5E174C5048D3C053C7436A66F76BFD59FF4048D3C053C747F791217C3D095EA183F3F0D3005370C60ACB9FAD"
     "9F8660D33713800431E1CADC25FD9DA",
     QT_TRANSLATE_NOOP("HiddenTexts",
                       "发现新版本，请安装新版本后再使用。点击“确定”打开更新页面。")},
    {UpToDateNote, XorEsc, "BCDEEFF4004B404C82A4431EAE75BDD1",
     QT_TRANSLATE_NOOP("HiddenTexts", "当前已是最新版本")},
    {AboutLine, XorEsc,
     "47828586C0F2CEE62B467088A66B31CDD6E1E006473879334836A6A335B6F0F057AC813533324A446DA7A152E9E"
     "0DC683F3D053D8E8E066D0A2DFC",
     QT_TRANSLATE_NOOP("HiddenTexts",
                       "Kestrel 图片批量下载工具，仅供个人备份自己有权保存的图片。")},
    {ListNeedsAddress, XorEsc, "CE54E4C6ACA1898B8535701D617BBB5EFB9C07757972",
     QT_TRANSLATE_NOOP("HiddenTexts", "请输入有效的相册地址！")},
    {DownloadNoAlbum, XorEsc,
     "CE54E1EC0646430B39AB876CA97059E97ECED8060B8E71478D4A64AB69C059FCC81A3B",
     QT_TRANSLATE_NOOP("HiddenTexts", "请先在相册列表中选择要下载的相册！")},
    {DownloadClosingQuestion, XorEsc,
     "C095929C004B31024A0737A9646CBECEF2506B3641A3897F7138A1A9C3D095EA6D704B473A8A7B76AD7BC7D2E55"
     "31A78",
     QT_TRANSLATE_NOOP("HiddenTexts", "下载已结束。是否打开网页查看使用技巧和更多说明？")},
    {ConsultPageAddress, XorEsc, "07828586C0F2CEE620E8F2CEF3CE2C942D008185815DEE",
     "kestrel-help:consult"},
    {HelpPageAddress, XorEsc, "07828586C0F2CEE620E8F2CEF3CE2C94230C838E", "kestrel-help:help"},
    {FileTipsPageAddress, XorEsc, "07828586C0F2CEE620E8F2CEF3CE2C942506834B8A",
     "kestrel-help:files"},
    {ConfigRequestBase, XorEsc, "07828586C0F2CEE6", "kestrel"},
    {ConfigBlockBegin, Shift, "]ngkmd", "[kcfg]"},
    {ConfigBlockEnd, Shift, "]2ohlne", "[/kcfg]"},
    {ConfigAddressSeparator, Shift, "`", "^"},
    {ConfigNamePlaceholder, Shift, "BQERKG", "@NAME@"},
    {ConfigItemsBegin, Shift, "]lxjsze", "[items]"},
    {ConfigItemsEnd, Shift, "]2mykt{f", "[/items]"},
    {ConfigNamesBegin, Shift, "]qerkze", "[names]"},
    {ConfigNamesEnd, Shift, "]2rfsl{f", "[/names]"},
}};

// An entry left out while the array size stays 20 is caught too: the zero-filled last element has
// role 0, not 19.
constexpr bool TableFollowsRoleOrder() {
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (static_cast<std::size_t>(Table[i].role) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableFollowsRoleOrder(), "hidden texts must be listed in the order of HiddenText");

} // namespace

QString CipherWithProgramKey(const QString& text, bool encode) {
    return XorEscCodec(text, encode, QString::fromUtf16(ProgramKey));
}

QString DecodeHiddenText(HiddenText role) {
    const auto index = static_cast<std::size_t>(role);
    // A negative role also ends here, since the cast makes it a huge index.
    if (index >= Table.size()) {
        return {};
    }
    const HiddenTextEntry& entry = Table[index];
    const QString cipher = QString::fromLatin1(entry.cipher);
    if (entry.codec == Shift) {
        // Both offsets are negated to undo the stored shift.
        return ShiftCodec(cipher, -ShiftStart, -ShiftStep);
    }
    const QString plain = CipherWithProgramKey(cipher, false);
    // The messages are shown in the language in use; addresses and markers are data.
    if (role <= DownloadClosingQuestion) {
        // The decoded text is itself the lookup key, so it must equal the wording marked with
        // QT_TRANSLATE_NOOP exactly; without a match Qt returns it untranslated.
        return QCoreApplication::translate("HiddenTexts", plain.toUtf8().constData());
    }
    return plain;
}

std::span<const HiddenTextEntry> HiddenTextTable() {
    return Table;
}
