#include "platform/ads/FullScreenCap.h"

#include <gtest/gtest.h>

namespace hb {
namespace {

struct FullScreenCapTest : ::testing::Test {
    FullScreenCap& cap = FullScreenCap::get();
    FullScreenCapTest() {
        cap.reset();
        cap.setOn(true);
    }
    ~FullScreenCapTest() override { cap.reset(); }
    /// One ask: shows when let through.
    bool ask() {
        if (!cap.allow()) return false;
        cap.shown();
        return true;
    }
};

TEST_F(FullScreenCapTest, a_fresh_cap_is_off_and_lets_every_ask_through) {
    cap.reset();
    EXPECT_FALSE(cap.on());
    EXPECT_TRUE(ask());
    EXPECT_TRUE(ask());
}

TEST_F(FullScreenCapTest, none_in_the_quiet_start_then_one_per_gap_never_two_in_a_row) {
    struct Step {
        float wait;
        bool shows;
    };
    const Step steps[] = {
        {0.0f, false},   // just started
        {119.0f, false}, // still in the first 2 minutes
        {1.5f, true},    // 120.5 s: the first
        {0.0f, false},   // at once again
        {179.0f, false}, // within the gap (this ask was after a turned-down one)
        {1.0f, true},    // 180 s after the last, after a turned-down ask
        {500.0f, false}, // long after, but right after one that showed
        {0.0f, true},    // the ask after that
    };
    for (const Step& s : steps) {
        cap.advance(s.wait);
        EXPECT_EQ(ask(), s.shows) << "after waiting " << s.wait;
    }
}

TEST_F(FullScreenCapTest, the_scene_rules_decide) {
    cap.setRules({0.0f, 10.0f, false});
    EXPECT_TRUE(ask());
    cap.advance(10.0f);
    EXPECT_TRUE(ask());
    cap.advance(9.0f);
    EXPECT_FALSE(ask());
    cap.advance(-50.0f);  // time never runs back
    cap.advance(1.0f);
    EXPECT_TRUE(ask());
}

}  // namespace
}  // namespace hb
