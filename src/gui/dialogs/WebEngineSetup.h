// What the embedded browser needs before the application object exists.
#pragma once

// Call first in main(), before the QApplication is constructed. Shares the
// OpenGL contexts the browser renders with, and, only when the program runs
// as root, switches off the browser's sandbox, which refuses to start for
// root otherwise.
void PrepareWebEngineEnvironment();
