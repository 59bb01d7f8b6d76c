// Start addresses of the login window, one per login command of the menu.
#pragma once

#include <QString>

bool IsLoginCommand(int command);

// The service's login page for the command; empty for other commands.
// addressText is the address box's text and subKindSelection the selection of
// the QQ sub-kind combo: a QQ number typed into the address box is appended to
// the QQ Zone page when the combo shows "QQ空间相册".
QString LoginStartAddress(int command, const QString& addressText, int subKindSelection);
