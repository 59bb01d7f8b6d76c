// The update check of the start-up: the program's version label against the
// latest version that the remote configuration announces.
#pragma once

#include <QString>

// "版本号：" followed by the program's version.
QString GetVersionLabel();

// Whether the configuration's item 0 (the latest version, optionally followed by
// "#" and a comment) names a newer version than this program. The two labels
// are compared code unit by code unit, so "14.09.25.1" and "9.0" count as newer.
// An empty item never does.
bool IsNewerVersion(const QString& item0);

// The status line of an up-to-date program: the note, a tab and the numbers of
// the server and the further address that the exchange tried last.
QString UpToDateStatusLine(const QString& note, int serverNumber, int entryNumber);
