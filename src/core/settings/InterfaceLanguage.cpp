/*
 * Maps the interface language to its two-letter code and back, so reading and writing the stored
 * choice agree on the same two codes. The reader passes the INI text through the parser, and the
 * writer stores what the code function returns.
 */
#include "settings/InterfaceLanguage.h"

#include "settings/ExtendedSettings.h"
#include "settings/Ini.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"界面"_s;
const QString kLanguageKey = u"语言"_s;

} // namespace

std::optional<EInterfaceLanguage> ParseInterfaceLanguage(QStringView code) {
    const QStringView trimmed = code.trimmed();
    if (trimmed.compare(u"zh", Qt::CaseInsensitive) == 0)
        return EInterfaceLanguage::Chinese;
    if (trimmed.compare(u"en", Qt::CaseInsensitive) == 0)
        return EInterfaceLanguage::English;
    return std::nullopt;
}

QString InterfaceLanguageCode(EInterfaceLanguage language) {
    return language == EInterfaceLanguage::English ? u"en"_s : u"zh"_s;
}

EInterfaceLanguage ReadInterfaceLanguage(const QString& startupFolder) {
    const CIni ini(ExtendedSettingsFilePath(startupFolder));
    // " EN " is trimmed and gives English; an unknown code such as "fr" parses to nullopt and ends
    // as Chinese.
    return ParseInterfaceLanguage(ini.GetText(kSection, kLanguageKey))
        .value_or(EInterfaceLanguage::Chinese);
}

bool WriteInterfaceLanguage(const QString& startupFolder, EInterfaceLanguage language) {
    return WriteExtendedSetting(startupFolder, kSection, kLanguageKey,
                                InterfaceLanguageCode(language));
}
