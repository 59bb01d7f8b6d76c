// The clipboard's text, for the address box at start-up and the login window.
#pragma once

#include <QString>

// The clipboard's Unicode text, or empty when it holds none.
QString GetClipboardText();
