/*
 * Checks that formatF00 rounds a float to a whole number with halves going away from zero: 10.5
 * gives 11, not the even 10, and -0.4 gives "0" without a minus sign.
 */
#include <gtest/gtest.h>

#include "platform/core/Format.h"

namespace hb {
namespace {

TEST(FormatF00, rounds_to_whole_numbers_with_halves_away_from_zero) {
    const struct {
        float value;
        const char* shown;
    } cases[] = {{59.4f, "59"}, {9.6f, "10"}, {5.2f, "5"}, {10000.0f, "10000"}, {9.5f, "10"}, {10.5f, "11"},
                 {0.5f, "1"},   {0.49f, "0"}, {0.0f, "0"}, {-0.4f, "0"},        {-0.5f, "-1"}, {-2.5f, "-3"},
                 {-7.2f, "-7"}, {120.0f, "120"}};
    for (const auto& c : cases) EXPECT_EQ(formatF00(c.value), c.shown) << c.value;
}

}  // namespace
}  // namespace hb
