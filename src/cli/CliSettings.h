// Command-line overrides of the settings, and their printout.
#pragma once

#include "CliOptions.h"

class CKestrelController;

// Applies the overrides to the Instagram slot (stored in soft.dat only with
// --save-settings) and to the extended settings. False with a message when the
// download parameters are refused as the parameter dialog refuses them.
bool ApplyCliSettings(const ST_CLIOPTIONS& options, CKestrelController& controller, QString& error);

// One key=value line per effective setting, in a fixed order.
QString FormatSettings(CKestrelController& controller);

// After a listing that gave albums: every address of the run goes into the
// address history in soft.dat, in the order given, as the window keeps it.
void KeepAddressHistory(CKestrelController& controller, const QStringList& addresses);
