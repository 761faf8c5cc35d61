/*
 * Checks two log sinks: RingLog, which keeps the newest lines in memory, and FileLog, which writes
 * them to disk. Lines are mostly written to the sinks directly; one test goes through Log to show
 * that a registered sink receives them until it is removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/FileLog.h"
#include "platform/app/RingLog.h"

namespace hb {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RingLog, keeps_the_newest_lines_in_order) {
    RingLog log(3);
    // With room for three, the fourth line pushes out "a". The written count still includes it and
    // reaches 4.
    for (const char* l : {"a", "b", "c", "d"}) log.write(LogLevel::Info, l);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(log.written(), 4u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(RingLog, is_a_debug_sink) {
    RingLog log;
    Log::addSink(&log);
    Log::debug("Player Detected");
    Log::error("broken");
    Log::removeSink(&log);
    Log::debug("not seen");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Player Detected", "broken"}));
}

class FileLogTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hb-filelog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FileLogTest, collapses_repeated_lines) {
    {
        // The inner scope ends the log before the file is read, so the file is complete by then.
        FileLog log(dir / "x.log");
        for (int i = 0; i < 100; ++i) log.write(LogLevel::Info, "60");
        log.write(LogLevel::Info, "Nextbutton");
        log.write(LogLevel::Error, "bad");
    }
    // The first "60" is written and the other 99 are only counted; the count comes out before the
    // next different line. Errors carry a prefix, info lines do not.
    EXPECT_EQ(readAll(dir / "x.log"), "60\n(last line repeated 99 more times)\nNextbutton\nerror: bad\n");
}

TEST_F(FileLogTest, stays_under_its_size_cap) {
    {
        FileLog log(dir / "x.log", 1000);
        // These lines come to 8890 bytes with their line ends, far over the cap of 1000, so the
        // log must move on to a new file.
        for (int i = 0; i < 1000; ++i) log.write(LogLevel::Info, "line " + std::to_string(i));
    }
    EXPECT_LE(std::filesystem::file_size(dir / "x.log"), 1100u);
    EXPECT_TRUE(std::filesystem::exists(dir / "x.log.1"));
    EXPECT_NE(readAll(dir / "x.log").find("line 999"), std::string::npos);
}

}  // namespace
}  // namespace hb
