// Command-line overrides of the settings, and their printout.
#pragma once

#include "CliOptions.h"

class CKestrelController;
class CLoginSession;

// Applies the overrides to the Instagram slot (stored in soft.dat only with
// --save-settings) and to the extended settings. False with a message when the
// download parameters are refused as the parameter dialog refuses them.
bool ApplyCliSettings(const ST_CLIOPTIONS& options, CKestrelController& controller, QString& error);

// One key=value line per effective setting, in a fixed order; the login's
// lines (login=, account=) come before the language, which stays last.
QString FormatSettings(CKestrelController& controller, const CLoginSession& login);

// After a listing that gave albums: every address of the run goes into the
// address history in soft.dat, in the order given, as the window keeps it.
void KeepAddressHistory(CKestrelController& controller, const QStringList& addresses);
