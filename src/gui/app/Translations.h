// Qt's own texts in Chinese: the standard buttons, the file and folder
// dialogs and the edit fields' context menus, from the Qt translations that
// Debian installs (package qt6-translations-l10n).
#pragma once

#include <QString>

// Loads qtbase_zh_CN into the application and makes Chinese the default
// locale. False when the translation file is missing (the texts stay English).
bool InstallChineseTranslations();
// Where the translation is looked for.
QString QtTranslationsFolder();
// The file dialogs show dates in the system locale's format: Chinese ones,
// unless the user chose a locale for everything (LC_ALL) or the system lacks
// the Chinese locale. Before the application object exists.
void PreferChineseDates();
// Switches to the English interface chosen in the settings: Qt's own texts
// fall back to its built-in English and Kestrel's texts come from its English
// translation. False when that translation cannot be loaded (the interface
// then stays Chinese).
bool UseEnglishInterface();
