/*
 * Pins the text that formatNumber gives for a float: the fewest digits that read back as the same
 * value, without an exponent, and fixed words for NaN and the infinities. Plain values are
 * compared with exact texts from a table, harder ones by a round trip.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/Format.h"

namespace hb {
namespace {

struct NumberText {
    float value;
    const char* text;
};

class FormatNumber : public ::testing::TestWithParam<NumberText> {};

// For example, 0.1f must give "0.1" and not the longer digits of its exact binary value.
TEST_P(FormatNumber, shortest_digits_that_read_back_without_an_exponent) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatNumber,
                         ::testing::Values(NumberText{0.0f, "0"}, NumberText{12.0f, "12"}, NumberText{3.25f, "3.25"},
                                           NumberText{0.1f, "0.1"}, NumberText{-0.5f, "-0.5"},
                                           NumberText{5.4f, "5.4"}, NumberText{1e7f, "10000000"},
                                           NumberText{1e-5f, "0.00001"}, NumberText{10000.0f, "10000"}));

TEST(FormatNumberEdges, reads_back_as_the_same_float) {
    // Parsing back to an equal float shows that no needed digit was cut.
    for (float v : {9.900001f, 1.0f / 3.0f, 123456.79f, std::numeric_limits<float>::max(), 1e-30f})
        EXPECT_EQ(std::stof(formatNumber(v)), v) << formatNumber(v);
}

TEST(FormatNumberEdges, names_values_that_are_no_number) {
    EXPECT_EQ(formatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatNumber(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(formatNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
}

}  // namespace
}  // namespace hb
