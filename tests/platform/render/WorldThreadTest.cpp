// The world thread runs one job at a time for the game thread, set up and taken down on itself.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/render/WorldThread.h"

namespace hb {
namespace {

TEST(WorldThread, set_up_jobs_and_take_down_all_run_on_the_thread_of_its_own) {
    const std::thread::id game = std::this_thread::get_id();
    std::thread::id setUp, job, takeDown;
    WorldThread world;
    // Each id is a plain variable written on the other thread; the test reads them only after
    // stop() has returned, when no job can still be writing.
    ASSERT_TRUE(world.start([&] {
        setUp = std::this_thread::get_id();
        return true;
    }));
    EXPECT_TRUE(world.running());
    world.submit([&] { job = std::this_thread::get_id(); });
    world.wait();
    world.stop([&] { takeDown = std::this_thread::get_id(); });
    EXPECT_FALSE(world.running());
    EXPECT_NE(setUp, game);
    EXPECT_EQ(job, setUp);
    EXPECT_EQ(takeDown, setUp);
}

TEST(WorldThread, a_refused_set_up_ends_the_thread) {
    WorldThread world;
    EXPECT_FALSE(world.start([] { return false; }));
    EXPECT_FALSE(world.running());
}

TEST(WorldThread, a_second_job_before_the_wait_is_refused_and_the_first_still_runs) {
    WorldThread world;
    ASSERT_TRUE(world.start([] { return true; }));
    // Atomic because the jobs count on the world thread while the test reads here.
    std::atomic<int> first{0}, second{0};
    world.submit([&] { ++first; });
    EXPECT_TRUE(world.busy());
    // The refused job must leave no trace: second is still 0 after the wait, so it was neither
    // queued nor run later.
    EXPECT_THROW(world.submit([&] { ++second; }), std::logic_error);
    world.wait();
    EXPECT_FALSE(world.busy());
    EXPECT_EQ(first.load(), 1);
    EXPECT_EQ(second.load(), 0);
    // Once wait() has returned the place is free again, and the same job that was refused is now
    // taken.
    world.submit([&] { ++second; });
    world.wait();
    EXPECT_EQ(second.load(), 1);
    world.stop({});
}

TEST(WorldThread, stop_waits_for_the_job_under_way) {
    WorldThread world;
    ASSERT_TRUE(world.start([] { return true; }));
    std::atomic<bool> done{false};
    world.submit([&] {
        // The sleep gives stop() time to be called while the job still runs; a stop that did not
        // wait would then find done false.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done = true;
    });
    world.stop({});
    EXPECT_TRUE(done.load());
}

}  // namespace
}  // namespace hb
