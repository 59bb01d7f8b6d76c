// The addresses of the configuration service, as the settings give them.
#pragma once

#include "settings/ExtendedSettings.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// A settings value that starts with this is a cipher made with the program key
// (kestrel-config-answer --encipher makes one); any other value is plain.
inline constexpr QStringView ENCIPHERED_SETTING_PREFIX = u"enc:";

// The value as written, or deciphered when it carries the cipher prefix.
QString DecodeSettingText(const QString& value);

// The dotted form ("%d.%d.%d.%d") of the first IPv4 address that the name
// lookup gives for the host; empty when the lookup fails. Blocks meanwhile.
QString LookUpIPv4Address(const QString& hostName);

// Every non-empty "|"-separated address of configServers, in order, then, when
// a host name is set, "http://" + its IPv4 address + configServerPath (an empty
// entry when the lookup fails, so that try fails).
QStringList BuildConfigServerList(const ExtendedSettings& settings);
