// The folders chosen at start-up.
#pragma once

#include <QString>

// The start-up folder with a trailing separator.
QString StartupFolderFrom(const QString& currentFolder);

// The save folder shown at start-up: the start-up folder, or documents/Merlinbox/
// when the start-up folder lies in a temporary or local-data folder (created,
// errors ignored); the newest save-path history entry wins when there is one.
QString ChooseInitialSavePath(const QString& startupFolder, const QString& documentsFolder,
                              const QString& newestSavePath);
