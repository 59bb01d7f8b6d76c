#include "Resources.h"

#include <QtGlobal>

#include <mutex>

// The resources live in a static library: nothing would pull them into the
// program unless they are registered by name.
static void RegisterResources() {
    Q_INIT_RESOURCE(kestrel);
    Q_INIT_RESOURCE(help);
}

void InitKestrelResources() {
    static std::once_flag once;
    std::call_once(once, RegisterResources);
}
