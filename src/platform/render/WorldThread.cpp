/*
 * Passes jobs to a thread through job_, guarded by mutex_. submit stores a job and clears done_,
 * run takes it and sets done_, and wait sleeps until then. busy_ is read and written without the
 * lock, so submit, wait and stop belong to one calling thread.
 */
#include "platform/render/WorldThread.h"

#include <pthread.h>

#include <future>
#include <stdexcept>

namespace hb {

bool WorldThread::start(const std::function<bool()>& setUp) {
    std::promise<bool> ready;
    std::future<bool> answer = ready.get_future();
    quit_ = false;
    thread_ = std::thread([this, &setUp, &ready] {
        // Its own name in top and perf, beside the driver's threads.
        pthread_setname_np(pthread_self(), "hb-world");
        const bool ok = setUp();
        // start may return once this is set, so the thread must not touch setUp or ready
        // afterwards.
        ready.set_value(ok);
        if (ok) run();
    });
    if (answer.get()) return true;
    thread_.join();
    return false;
}

void WorldThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || quit_; });
        if (quit_) break;
        std::function<void()> job = std::move(job_);
        job_ = nullptr;
        // The job runs unlocked, so the mutex is held only while the flags change.
        lock.unlock();
        job();
        lock.lock();
        done_ = true;
        changed_.notify_all();
    }
    lock.unlock();
    if (takeDown_) takeDown_();
}

void WorldThread::submit(std::function<void()> job) {
    if (busy_) throw std::logic_error("a world job was handed over before the one before it was waited for");
    busy_ = true;
    {
        std::lock_guard lock(mutex_);
        done_ = false;
        job_ = std::move(job);
    }
    changed_.notify_all();
}

void WorldThread::wait() {
    if (!busy_) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    busy_ = false;
}

void WorldThread::stop(const std::function<void()>& takeDown) {
    if (!thread_.joinable()) return;
    // Lets a pending job finish first, since run checks quit_ before job_ and would drop it.
    wait();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        takeDown_ = takeDown;
    }
    changed_.notify_all();
    thread_.join();
    takeDown_ = nullptr;
}

}  // namespace hb
