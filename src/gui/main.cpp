#include "app/KestrelApp.h"

#include "dialogs/WebEngineSetup.h"

int main(int argc, char* argv[]) {
    PrepareWebEngineEnvironment();
    CKestrelApp app(argc, argv);
    return app.Run();
}
