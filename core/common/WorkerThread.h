// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thread beside the calling one that runs the jobs handed to it, one after another in the order
// they came. The thread is started with the first job and stopped (after the jobs queued) when the
// object goes.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace quorvane {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues job; its number (1, 2, ...). The job must not throw.
    std::uint64_t Start(std::function<void()> job);
    // Whether job number and every job before it are done.
    bool Done(std::uint64_t number);
    // Returns once job number and every job before it are done.
    void WaitFor(std::uint64_t number);
    // Returns once every job queued is done.
    void Wait();

    // Whether the caller is the worker itself.
    bool IsWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::uint64_t started_ = 0;  // jobs handed in
    std::uint64_t done_ = 0;     // jobs finished
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace quorvane
