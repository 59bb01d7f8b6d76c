// The language of the interface. Chinese unless the user chose English; the
// choice is kept in the extended INI file (section "界面", key "语言", "zh" or
// "en") and read once at start-up. The system locale never switches it, so
// that scripts reading kestrel-cli's output keep working.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

enum class EInterfaceLanguage { Chinese, English };

// "zh" or "en" (letter case ignored); none for anything else.
std::optional<EInterfaceLanguage> ParseInterfaceLanguage(QStringView code);
// "zh" or "en": the form the INI file and kestrel-cli's --lang use.
QString InterfaceLanguageCode(EInterfaceLanguage language);

// The stored choice; Chinese when none is stored or the value is unknown.
EInterfaceLanguage ReadInterfaceLanguage(const QString& startupFolder);
bool WriteInterfaceLanguage(const QString& startupFolder, EInterfaceLanguage language);
