#include "app/AppOptions.h"
#include "app/KestrelApp.h"

#include "dialogs/WebEngineSetup.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Help needs no window system.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(AppUsage().toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    PrepareWebEngineEnvironment();
    CKestrelApp app(argc, argv);
    return app.Run();
}
