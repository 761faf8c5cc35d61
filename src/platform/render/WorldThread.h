#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace hb {

/// A thread of its own that runs one job at a time for the game thread: the world's pictures of a frame while the
/// window shows the frame before. A job is handed over, then waited for, before the next: submit refuses a second
/// job while one is under way, since it would draw into pictures the first one's wait is about to show.
class WorldThread {
public:
    WorldThread() = default;
    WorldThread(const WorldThread&) = delete;
    WorldThread& operator=(const WorldThread&) = delete;
    ~WorldThread() { stop({}); }

    /// Starts the thread; `setUp` runs on it first and its answer is returned here (false: the thread has ended).
    bool start(const std::function<bool()>& setUp);
    /// Hands over the next job. Throws std::logic_error while the job before has not been waited for.
    void submit(std::function<void()> job);
    /// True from submit until wait.
    bool busy() const { return busy_; }
    /// Waits for the job handed over (returns at once without one).
    void wait();
    /// Runs `takeDown` on the thread and ends it (nothing when it never started).
    void stop(const std::function<void()>& takeDown);
    bool running() const { return thread_.joinable(); }

private:
    void run();

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_, takeDown_;
    bool busy_ = false, done_ = false, quit_ = false;
};

}  // namespace hb
