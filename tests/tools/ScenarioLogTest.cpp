/*
 * Checks the log that scenario scripts query and the number comparison behind their expectations.
 * The log tests write lines straight into a ScenarioLog and read back counts, the last error and
 * the recent lines, including at its size limits. The comparison tests run a table of operators
 * and near-equal values, then an operator that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/ScenarioCommand.h"
#include "tools/ScenarioLog.h"

namespace hb::scenario {
namespace {

// Counting goes by the whole line, so "6" does not match "60". Of the 62 lines written, recent()
// returns the last five, oldest first, and the later "True" does not replace the last error.
TEST(ScenarioLog, counts_each_line_until_cleared) {
    ScenarioLog log;
    for (int i = 0; i < 60; ++i) log.write(LogLevel::Info, "60");
    log.write(LogLevel::Error, "broken");
    log.write(LogLevel::Info, "True");
    EXPECT_EQ(log.count("60"), 60u);
    EXPECT_EQ(log.count("True"), 1u);
    EXPECT_EQ(log.count("6"), 0u);
    EXPECT_EQ(log.lastError(), "broken");
    EXPECT_EQ(log.recent(), (std::vector<std::string>{"60", "60", "60", "broken", "True"}));
    log.clear();
    EXPECT_EQ(log.count("60"), 0u);
    EXPECT_EQ(log.lastError(), "");
    EXPECT_TRUE(log.recent().empty());
}

TEST(ScenarioLog, caps_distinct_lines_and_long_lines) {
    ScenarioLog log;
    // Fills the log to its limit with different lines; the next new one is dropped and counted as
    // such.
    for (std::size_t i = 0; i < ScenarioLog::maxDistinct; ++i) log.write(LogLevel::Info, std::to_string(i));
    log.write(LogLevel::Info, "one too many");
    log.write(LogLevel::Info, "0");
    EXPECT_EQ(log.count("one too many"), 0u);
    EXPECT_EQ(log.dropped(), 1u);
    EXPECT_EQ(log.count("0"), 2u);  // known lines still count past the cap

    log.clear();
    // Ten characters over the limit: the full line and its cut form both find the same single
    // entry.
    const std::string longLine(ScenarioLog::maxLineLength + 10, 'x');
    log.write(LogLevel::Info, longLine);
    EXPECT_EQ(log.count(longLine), 1u);
    EXPECT_EQ(log.count(longLine.substr(0, ScenarioLog::maxLineLength)), 1u);
}

struct Comparison {
    double found;
    const char* op;
    double expected;
    bool holds;
};

class CompareNumbers : public ::testing::TestWithParam<Comparison> {};

TEST_P(CompareNumbers, with_a_small_tolerance_on_equality) {
    bool bad = false;
    EXPECT_EQ(compareNumbers(GetParam().found, GetParam().op, GetParam().expected, bad), GetParam().holds);
    EXPECT_FALSE(bad);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareNumbers,
    ::testing::ValuesIn(std::vector<Comparison>{
        {1.0, "==", 1.0, true},        {1.00005, "==", 1.0, true},  {1.001, "==", 1.0, false},
        {5000.2, "==", 5000.0, true},  {1.0, "!=", 1.0, false},     {2.0, "!=", 1.0, true},
        {58.99999, "<=", 59.0, true},  {59.00001, "<=", 59.0, true}, {59.01, "<=", 59.0, false},
        {59.00001, "<", 59.0, false},  {58.9, "<", 59.0, true},     {59.00001, ">", 59.0, false},
        {59.1, ">", 59.0, true},       {58.99999, ">=", 59.0, true}, {0.0, ">=", 1.0, false},
    }));

// Both numbers are 1, so the false result comes from the operator and not from the values. The
// flag is what tells a bad operator from a comparison that does not hold.
TEST(CompareNumbersOperator, an_unknown_one_is_bad) {
    bool bad = false;
    EXPECT_FALSE(compareNumbers(1, "=", 1, bad));
    EXPECT_TRUE(bad);
}

}  // namespace
}  // namespace hb::scenario
