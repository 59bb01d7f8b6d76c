#include "util/DeadlineFlag.h"

#include <algorithm>

namespace {
// A flag set by a signal handler cannot notify: it is looked at this often.
constexpr std::chrono::milliseconds kPollInterval{50};
} // namespace

CDeadlineFlag::CDeadlineFlag(const std::atomic<bool>* abort, std::chrono::milliseconds limit)
    : abort_(abort), watcher_([this, end = std::chrono::steady_clock::now() + limit](
                                  const std::stop_token& stop) { WatchFunc(stop, end); }) {}

CDeadlineFlag::~CDeadlineFlag() {
    Stop();
}

void CDeadlineFlag::Stop() {
    if (!watcher_.joinable())
        return;
    watcher_.request_stop(); // wakes the wait below
    watcher_.join();
}

void CDeadlineFlag::WatchFunc(const std::stop_token& stop,
                              std::chrono::steady_clock::time_point end) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (abort_ && abort_->load()) {
            raised_.store(true);
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            passed_.store(true); // before the flag, for whoever sees the flag first
            raised_.store(true);
            return;
        }
        const auto wait = std::min<std::chrono::steady_clock::duration>(kPollInterval, end - now);
        wake_.wait_for(lock, stop, wait, [] { return false; });
    }
}
