// A backend call from the wrong thread would draw into another GL context or crash in the driver far from the
// fault; every call checks its side's thread and stops the game on the spot instead.
#include <gtest/gtest.h>

#include <thread>

#include "platform/render/RecordingBackend.h"

namespace hb {
namespace {

/// A backend whose world side was set up on a thread of its own, which has ended.
void worldOnAnotherThread(RecordingBackend& backend) {
    std::thread world([&] {
        std::string error;
        backend.startWorld(error);
    });
    world.join();
}

TEST(RenderBackendThreads, a_world_call_from_the_window_thread_stops_the_game) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RecordingBackend backend;
            worldOnAnotherThread(backend);
            ViewPlan plan;
            backend.drawView(plan, PictureSlot{});
        },
        "the renderer's drawView was called off the world's thread");
}

TEST(RenderBackendThreads, a_window_call_from_another_thread_stops_the_game) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            RecordingBackend backend;
            std::thread other([&] { backend.present(ShownFrame{}, 640, 360); });
            other.join();
        },
        "the renderer's present was called off the window's thread");
}

TEST(RenderBackendThreads, each_side_called_from_its_own_thread_goes_through) {
    RecordingBackend backend;
    std::thread world([&] {
        std::string error;
        ASSERT_TRUE(backend.startWorld(error));
        backend.drawShadows(ShadowPlan{});
        backend.finishWorld();
        backend.stopWorld();
    });
    world.join();
    backend.present(ShownFrame{}, 640, 360);
    EXPECT_EQ(backend.passes().size(), 2u);
}

}  // namespace
}  // namespace hb
