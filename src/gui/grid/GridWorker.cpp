/*
 * Runs posted tasks one at a time in posting order on a single thread, started by the first post;
 * stopping drops queued tasks and signals cancel to the running one.
 */
#include "grid/GridWorker.h"

#include <system_error>

CGridWorker::~CGridWorker() {
    Stop();
}

bool CGridWorker::Post(Task task) {
    const std::scoped_lock lock(mutex_);
    if (stopping_)
        return false;
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread(&CGridWorker::GridWorkerFunc, this);
        } catch (const std::system_error&) {
            // Nothing was queued, and a later Post tries to start the thread again.
            return false;
        }
    }
    tasks_.push_back(std::move(task));
    wake_.notify_one();
    return true;
}

void CGridWorker::Stop() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        tasks_.clear();
        cancel_.store(true);
        wake_.notify_one();
    }
    // Joined after the lock is released: the worker needs the mutex to see stopping_.
    if (thread_.joinable())
        thread_.join();
}

void CGridWorker::GridWorkerFunc() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_)
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task(cancel_);
    }
}
