#include <gtest/gtest.h>

#include <set>

#include "platform/render/AutoRenderScale.h"

namespace hb {
namespace {

constexpr float kTarget = AutoRenderScale::kTargetSeconds;

/// A machine whose frame costs `fixed` seconds plus `perPixel` seconds at full size, scaled by the pixel count.
struct Machine {
    float fixed, perPixel;
    float frame(float scale) const { return fixed + perPixel * scale * scale; }
};

/// Runs `seconds` of frames on `machine`; returns the scales seen in the last second.
std::set<float> run(AutoRenderScale& governor, const Machine& machine, float seconds) {
    std::set<float> lastSecond;
    for (float t = 0.0f; t < seconds;) {
        const float dt = machine.frame(governor.scale());
        governor.addFrame(dt);
        t += dt;
        if (t > seconds - 1.0f) lastSecond.insert(governor.scale());
    }
    return lastSecond;
}

TEST(AutoRenderScale, settles_on_the_largest_scale_that_holds_the_frame_rate_and_stays_there) {
    struct Case {
        Machine machine;
        float lowest, highest;  // where it may settle
    };
    for (const Case& c : {Case{{0.004f, 0.010f}, 1.0f, 1.0f},      // fast enough at full size
                          Case{{0.004f, 0.024f}, 0.65f, 0.80f},    // about twice too slow: 0.74 fits
                          Case{{0.010f, 0.040f}, 0.50f, 0.60f},    // slow: 0.41 would fit, the floor holds
                          Case{{0.030f, 0.100f}, 0.50f, 0.50f}}) { // hopeless: the floor, never below
        AutoRenderScale governor(0.5f);
        run(governor, c.machine, 20.0f);
        const std::set<float> settled = run(governor, c.machine, 5.0f);
        EXPECT_EQ(settled.size(), 1u) << "it swings between " << *settled.begin() << " and " << *settled.rbegin();
        EXPECT_GE(*settled.begin(), c.lowest - 1e-4f) << c.machine.perPixel;
        EXPECT_LE(*settled.rbegin(), c.highest + 1e-4f) << c.machine.perPixel;
        if (governor.scale() > 0.5f + 1e-4f) {
            EXPECT_LE(c.machine.frame(governor.scale()), kTarget * 1.05f) << c.machine.perPixel;
        }
    }
}

TEST(AutoRenderScale, drops_within_a_second_of_slow_frames_and_climbs_back_when_they_pass) {
    const Machine busy{0.004f, 0.036f}, quiet{0.003f, 0.006f};
    AutoRenderScale governor(0.5f);
    run(governor, busy, 1.0f);
    EXPECT_LE(busy.frame(governor.scale()), kTarget * 1.05f) << "scale " << governor.scale();
    run(governor, quiet, 10.0f);
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

TEST(AutoRenderScale, a_hitch_or_a_frame_of_no_time_changes_nothing) {
    AutoRenderScale governor(0.5f);
    for (int i = 0; i < 100; ++i) governor.addFrame(i % 10 == 0 ? 0.8f : kTarget * 0.9f);
    governor.addFrame(0.0f);
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
    AutoRenderScale started(0.5f, 0.2f);
    EXPECT_FLOAT_EQ(started.scale(), 0.5f) << "a start below the floor is held at the floor";
}

}  // namespace
}  // namespace hb
