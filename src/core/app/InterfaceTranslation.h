// Kestrel's own English texts. The source texts are the Chinese ones, so the
// Chinese interface needs no translator; English comes from kestrel_en.qm,
// built into the programs from translations/kestrel_en.ts.
#pragma once

#include "settings/InterfaceLanguage.h"

// Installs the translation of the language into the application (which must
// exist) and records the language for InterfaceLanguageInUse(); Chinese takes
// an English translation installed before away again. False when the English
// translation cannot be loaded: the interface then stays Chinese.
bool InstallInterfaceTranslation(EInterfaceLanguage language);

// The language installed last; Chinese before any was installed. Like the
// translator itself, this belongs to the whole process.
EInterfaceLanguage InterfaceLanguageInUse();
