#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Slider.h"

namespace hb {
namespace {

struct ClampCase {
    float min, max, written, read, normalized;
};

const ClampCase clampCases[] = {
    {0, 5, 2.5f, 2.5f, 0.5f},
    {0, 5, 5.02f, 5.0f, 1.0f},  // the parking bar comes to rest exactly on its maximum
    {0, 5, -1, 0, 0},
    {-2, 2, 1, 1, 0.75f},
    {3, 3, 7, 3, 0},   // an empty range
    {5, 0, 7, 5, 0},   // bounds the wrong way round still clamp
    {0, 5, std::nanf(""), 0, 0},
};

class SliderClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamp, setter_clamps_into_the_range) {
    const ClampCase& c = GetParam();
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.setValue(c.written);
    EXPECT_FLOAT_EQ(s.value(), c.read);
    EXPECT_FLOAT_EQ(s.normalizedValue(), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SliderClamp, ::testing::ValuesIn(clampCases));

TEST(SliderValue, a_value_written_outside_the_range_by_a_scene_reads_clamped) {
    Slider s;
    s.maxValue = 5.0f;
    Slider::staticType().field("value")->set(s, FieldValue(9.0f));
    EXPECT_FLOAT_EQ(s.value(), 5.0f);
    s.setValue(s.value() + 0.1f);
    EXPECT_FLOAT_EQ(s.value(), 5.0f);
}

}  // namespace
}  // namespace hb
