#include "app/AppOptions.h"
#include "app/KestrelApp.h"
#include "app/Translations.h"

#include "dialogs/WebEngineSetup.h"

#include "KestrelVersion.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Help and version need no window system.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(AppUsage().toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("kestrel " KESTREL_VERSION "\n", stdout);
            return 0;
        }
    }
    PrepareWebEngineEnvironment();
    PreferChineseDates();
    CKestrelApp app(argc, argv);
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTREL_APP_ID));
    return app.Run();
}
