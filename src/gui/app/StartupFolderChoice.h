// The window's start-up folder, chosen by the rule both programs share.
#pragma once

#include "settings/StartupFolders.h"

#include <QString>

#include <functional>

// The chosen folder; when none can be used, showMessage gets a plain Chinese
// explanation and the result is empty.
QString ChooseWindowStartupFolder(const ST_PROFILEPLACES& places,
                                  const std::function<void(const QString&)>& showMessage);

// Shows a start-up failure in a message box (nothing else is on the screen yet).
void ShowStartupFailure(const QString& text);
