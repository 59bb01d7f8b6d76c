// The folders chosen at start-up.
#pragma once

#include <QString>

// Name of the per-user settings folder under the user's data folder.
inline constexpr char16_t PROFILE_FOLDER_NAME[] = u"Kestrel";

// The start-up folder is kept as a text of at most this many characters.
inline constexpr qsizetype LONGEST_STARTUP_FOLDER = 500;

// Where the start-up folder is looked for.
struct ST_PROFILEPLACES {
    QString profileOption; // --profile DIR; empty when not given
    QString programFolder; // the folder of the running program
    QString dataHome;      // the user's data folder ($XDG_DATA_HOME, ~/.local/share)
};

// The start-up folder (soft.dat, the extended INI file, tmp/), or why there is none.
struct ST_PROFILEFOLDER {
    QString folder; // absolute, without a trailing separator; empty when error is set
    QString error;  // a message for the user, in the interface language
};

// The places of this process: the program's folder and the user's data folder.
ST_PROFILEPLACES ProcessProfilePlaces(const QString& profileOption);

// The one rule of both programs: --profile when given (it must exist); else
// the program's own folder when it holds soft.dat or the extended INI file (a
// portable copy); else <data home>/Kestrel, created when missing. A folder that
// cannot be created or written, or whose path is too long to be kept, is an
// error.
ST_PROFILEFOLDER ChooseProfileFolder(const ST_PROFILEPLACES& places);

// The start-up folder with a trailing separator.
QString StartupFolderFrom(const QString& currentFolder);

// The save folder shown at start-up: the start-up folder, or documents/Merlinbox/
// when the start-up folder lies in a temporary or local-data folder or is the
// per-user settings folder (created, errors ignored); the newest save-path
// history entry wins when there is one.
QString ChooseInitialSavePath(const QString& startupFolder, const QString& documentsFolder,
                              const QString& newestSavePath);
