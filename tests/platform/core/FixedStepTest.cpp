#include <gtest/gtest.h>

#include <limits>

#include "CoreFixture.h"

namespace hb {
namespace {

class StepCounter : public EngineSystem {
public:
    int steps = 0;
    void fixedStep(float) override { ++steps; }
};

struct LongFrame {
    const char* name;
    float realDelta;
    float scale;
    int steps;  // physics steps in that frame
};

// Frames from ordinary to absurd: each must return, with no more than a second of physics, and leave the
// accumulator so that the next ordinary frame runs exactly one step.
const LongFrame kFrames[] = {
    {"Ordinary", 0.1f, 1.0f, 5},
    {"OneSecond", 1.0f, 1.0f, 50},
    {"TenMillionSeconds", 1e7f, 1.0f, Engine::kMaxFixedStepsPerFrame},
    {"HugeTimeScale", 1.0f / 60.0f, 1e9f, Engine::kMaxFixedStepsPerFrame},
    {"InfiniteGameTime", 1.0f / 60.0f, std::numeric_limits<float>::infinity(), 0},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
    {"Backwards", -5.0f, 1.0f, 0},
    {"Frozen", 1.0f, 0.0f, 0},
};

class FixedStepCap : public ::testing::TestWithParam<LongFrame> {
protected:
    Engine engine;
    StepCounter& counter = engine.addSystem(std::make_unique<StepCounter>());
};

TEST_P(FixedStepCap, RunsBoundedStepsAndLeavesNoBacklog) {
    Time::scale = GetParam().scale;
    engine.frame(GetParam().realDelta);
    EXPECT_EQ(counter.steps, GetParam().steps);

    Time::scale = 1.0f;
    counter.steps = 0;
    engine.frame(0.02f);
    EXPECT_EQ(counter.steps, 1);
}

INSTANTIATE_TEST_SUITE_P(Engine, FixedStepCap, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
