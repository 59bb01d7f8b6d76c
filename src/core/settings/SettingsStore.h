// soft.dat: the settings block stored whole in the start-up folder, and the two
// history lists kept inside it. The start-up folder ends with a separator.
#pragma once

#include "settings/SettingsBlock.h"

#include <QString>
#include <QStringList>

// History selectors of AddHistory and HistoryItems.
enum : int { HISTORY_ADDRESS = 0, HISTORY_SAVE_PATH = 1 };

QString SettingsFilePath(const QString& startupFolder);

// Why soft.dat cannot serve as the settings file (something other than a
// regular file stands at its name, or it cannot be read); empty when it can or
// when there is none yet. Start-up shows this and the command line stops.
QString SettingsFileProblem(const QString& startupFolder);

// Reads soft.dat into the block (zero-filled first; a short file leaves the rest
// zero, bytes beyond the block are ignored), repairs out-of-range download
// parameters, applies the per-source defaults when there was no file, and writes
// the block back at once so the repairs are kept. Returns true on a first run.
// soft.dat is read only when it is a regular file (never more than the block);
// anything else at its name is left untouched and the defaults apply.
bool LoadSettings(const QString& startupFolder, SettingsBlock& block);

// Replaces soft.dat atomically with the whole block, under a lock, keeping the
// history entries that another run wrote into the file meanwhile; false when
// it could not be written (the previous file then stays as it was).
bool SaveSettingsFile(const QString& startupFolder, const SettingsBlock& block);

// Puts the text at the front of a history, dropping the oldest entry. Refused
// (false) for an unknown list, an empty text, a text of 400 characters or more,
// and a text already present in any letter case (the order then stays).
bool AddHistory(int list, SettingsBlock& block, const QString& text);

// The non-empty entries of a history, newest first.
QStringList HistoryItems(const SettingsBlock& block, int list);
