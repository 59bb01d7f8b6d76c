#include "sources/api/ListingPause.h"

#include <algorithm>
#include <thread>

namespace {
constexpr auto kSlice = std::chrono::milliseconds(20);
}

bool PauseUnless(std::chrono::milliseconds duration, const std::function<bool()>& interrupted) {
    const auto until = std::chrono::steady_clock::now() + duration;
    for (;;) {
        if (interrupted && interrupted())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return true;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(until - now, kSlice));
    }
}
