// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/WorkerThread.h"

#include <utility>

namespace quorvane {

WorkerThread::~WorkerThread() {
    // With no job ever queued no thread was started, so there is nothing to stop or join.
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so Loop cannot miss it between testing its predicate and sleeping.
        // Loop still drains every queued job before it returns.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::uint64_t WorkerThread::Start(std::function<void()> job) {
    std::uint64_t number = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        number = ++started_;
        // Created lazily on the first Start, under the lock, so two callers cannot both create it.
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
    return number;
}

bool WorkerThread::Done(std::uint64_t number) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_ >= number;
}

void WorkerThread::WaitFor(std::uint64_t number) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this, number] { return done_ >= number; });
}

void WorkerThread::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_ >= started_; });
}

void WorkerThread::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the job runs so Start, Done and Wait can proceed. Clearing job destroys
        // the callable and its captures before done_ counts it finished.
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        ++done_;
        changed_.notify_all();
    }
}

}  // namespace quorvane
