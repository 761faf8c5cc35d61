/*
 * Checks the clips that SoundBank computes: each named clip for length and loudness, the two loops
 * for a smooth seam, and an unknown name for a clean refusal. The first test runs once per name in
 * the list below it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/audio/SoundBank.h"

namespace hb {
namespace {

constexpr int rate = 22050;

class Clip : public ::testing::TestWithParam<std::string> {};

TEST_P(Clip, is_as_long_as_it_says_and_loud_enough_to_hear) {
    const auto samples = SoundBank::synthesize(GetParam(), rate);
    // The cast drops the fraction: 0.25 s at this rate would be 5512.5 and so 5512 samples.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(SoundBank::seconds(GetParam()) * rate));
    int peak = 0;
    // Takes the largest swing to either side of zero, so a wave that is strongest below zero
    // counts too.
    for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 20000);
}

INSTANTIATE_TEST_SUITE_P(Bank, Clip,
                         ::testing::Values("click", "door_open", "door_close", "alarm", "siren", "pick", "laugh", "cry",
                                           "engine", "cash"));

TEST(SoundBankLoops, join_end_to_start_with_no_bigger_step_than_inside_the_clip) {
    for (const char* name : {"siren", "engine"}) {
        const auto s = SoundBank::synthesize(name, rate);
        ASSERT_FALSE(s.empty());
        // Noise-free steps inside the clip set the bar for the seam.
        int typical = 0;
        for (std::size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::abs(s[i] - s[i - 1]));
        // In a loop the first sample follows the last, so their difference is one more step and
        // may not exceed the largest step inside the clip.
        EXPECT_LE(std::abs(s.front() - s.back()), typical) << name;
    }
}

TEST(SoundBankNames, unknown_clip_has_no_length_and_no_samples) {
    // A negative length marks an unknown name, which keeps it apart from an empty clip of length
    // 0.
    EXPECT_LT(SoundBank::seconds("kazoo"), 0.0f);
    EXPECT_TRUE(SoundBank::synthesize("kazoo", rate).empty());
    // Matches the ten names listed above; a new clip has to be added to both.
    EXPECT_EQ(SoundBank::names().size(), 10u);
}

}  // namespace
}  // namespace hb
