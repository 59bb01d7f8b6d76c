// The album grid's one worker thread: refills and preview downloads run on it
// in the order they were posted, so the window thread never waits for the
// network. Results go back to the window thread as queued calls.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CGridWorker {
public:
    // cancel becomes true when the worker is stopped; tasks pass it to their
    // downloads so that they end at once.
    using Task = std::function<void(const std::atomic<bool>& cancel)>;

    CGridWorker() = default;
    ~CGridWorker();
    CGridWorker(const CGridWorker&) = delete;
    CGridWorker& operator=(const CGridWorker&) = delete;

    // Queues the task, starting the thread on first use; false when the
    // thread cannot be started or the worker has been stopped.
    bool Post(Task task);
    // Drops the queued tasks, ends running downloads and joins the thread.
    void Stop();

private:
    void GridWorkerFunc();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};
