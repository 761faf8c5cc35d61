/*
 * Pins down how DebugDraw stores lines: one frame's worth at a time, with an upper limit. No
 * frames are run here; the tests set Time::frameCount by hand and read the result back through
 * DebugDraw::lines().
 */
#include <gtest/gtest.h>

#include "platform/core/DebugDraw.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hb {
namespace {

class DebugDrawLines : public ::testing::Test {
protected:
    // Both calls run while engine is alive: this body comes after the member is built, the
    // destructor's before it is torn down.
    DebugDrawLines() { DebugDraw::clear(); }
    ~DebugDrawLines() override { DebugDraw::clear(); }
    Engine engine;
};

TEST_F(DebugDrawLines, a_frame_keeps_its_own_lines_only) {
    Time::frameCount = 10;
    DebugDraw::line({0, 0, 0}, {1, 0, 0}, DebugDraw::green);
    DebugDraw::line({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    ASSERT_EQ(DebugDraw::lines().size(), 2u);
    EXPECT_EQ(DebugDraw::lines()[1].color, glm::vec3(1, 0, 0));
    Time::frameCount = 11;
    // The old frame's lines stay readable until the new frame draws.
    EXPECT_EQ(DebugDraw::lines().size(), 2u);
    // The first line under a new frame number drops the two from frame 10, so the size is 1 and
    // not 3.
    DebugDraw::line({0, 0, 0}, {0, 0, 2}, DebugDraw::green);
    ASSERT_EQ(DebugDraw::lines().size(), 1u);
    EXPECT_EQ(DebugDraw::lines()[0].frame, 11);
    EXPECT_EQ(DebugDraw::lines()[0].to, glm::vec3(0, 0, 2));
}

TEST_F(DebugDrawLines, a_frame_that_never_ends_stops_growing) {
    Time::frameCount = 3;
    for (std::size_t n = 0; n < DebugDraw::kMaxLines + 50; ++n) DebugDraw::line({0, 0, 0}, {1, 1, 1}, DebugDraw::green);
    EXPECT_EQ(DebugDraw::lines().size(), DebugDraw::kMaxLines);
}

}  // namespace
}  // namespace hb
