// Paths of files in a folder given as text. Folders reach the program with and
// without a trailing separator (--profile DIR, DIR/, the folders it chooses),
// so every file of a folder is named through these, never by gluing texts.
#pragma once

#include <QString>
#include <QStringView>

// The folder with a trailing separator (native or '/'); empty stays empty.
QString WithTrailingSeparator(const QString& folder);

// The file (or folder) name inside folder; name is returned as it is when
// folder is empty.
QString FileInFolder(const QString& folder, QStringView name);
