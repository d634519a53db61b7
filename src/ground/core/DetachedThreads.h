// Work run on threads of their own that nobody joins, counted so that the
// program's end can wait for it, up to a limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace dw {

// Keep one for the whole run and never destroy it (a static pointer): a
// thread that outlives main() still counts itself out there.
class DetachedThreads {
public:
    // Runs `job` on a thread of its own and returns at once. What the job
    // holds is gone before its thread counts as ended. Throws
    // std::system_error, counting nothing, when no thread can be had.
    void Start(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            ++running_;
        }
        try {
            std::thread([this, job = std::move(job)]() mutable {
                {
                    const std::function<void()> run = std::move(job);
                    run();
                }
                std::lock_guard lock(mutex_);
                --running_;
                ended_.notify_all();
            }).detach();
        } catch (...) {
            std::lock_guard lock(mutex_);
            --running_;
            throw;
        }
    }
    // Waits up to `limit` until no thread is left; false when one is.
    bool WaitForNone(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, limit, [this] { return running_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
};

}  // namespace dw
