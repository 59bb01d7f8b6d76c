// A stop flag for work that polls one: raised when the caller's own flag is
// (a stop button, a signal handler's) or when a deadline passes, whichever
// comes first, so that a whole task ends in time however slowly each of its
// steps goes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

class CDeadlineFlag {
public:
    // abort may be null; limit is counted from now.
    CDeadlineFlag(const std::atomic<bool>* abort, std::chrono::milliseconds limit);
    ~CDeadlineFlag();
    CDeadlineFlag(const CDeadlineFlag&) = delete;
    CDeadlineFlag& operator=(const CDeadlineFlag&) = delete;

    // The flag to hand to the work.
    const std::atomic<bool>* Flag() const { return &raised_; }
    // Ends the watching: after it, Passed() no longer changes.
    void Stop();
    // The deadline raised the flag (not the caller's own flag).
    bool Passed() const { return passed_.load(); }

private:
    void WatchFunc(const std::stop_token& stop, std::chrono::steady_clock::time_point end);

    const std::atomic<bool>* abort_;
    std::atomic<bool> raised_{false};
    std::atomic<bool> passed_{false};
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread watcher_; // last: started once the members it reads exist
};
