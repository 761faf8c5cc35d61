/*
 * Drives three log sinks and checks the text they leave: a ring in memory, a file that collapses
 * repeats and rolls over at a size cap, and a terminal copy that folds repeats by time. The file
 * tests end an inner scope to destroy the log before they read its file back. The terminal fixture
 * writes to a memory stream on a clock that stands still until a test moves it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/app/FileLog.h"
#include "platform/app/RingLog.h"
#include "platform/app/TerminalLog.h"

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
    for (const char* l : {"a", "b", "c", "d"}) log.write(LogLevel::Info, l);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(log.written(), 4u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(RingLog, is_a_debug_sink) {
    RingLog log;
    // The sink is a local registered by address, so it must be removed before the test returns.
    // The ring keeps "broken" bare, without the "error: " mark that the file and the terminal add.
    Log::addSink(&log);
    Log::debug("Player Detected");
    Log::error("broken");
    Log::removeSink(&log);
    Log::debug("not seen");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Player Detected", "broken"}));
}

class FileLogTest : public ::testing::Test {
protected:
    // Nothing here creates the folder: FileLog has to. The test's name keeps the file tests apart.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hb-filelog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(FileLogTest, collapses_repeated_lines) {
    {
        FileLog log(dir / "x.log");
        // The first "60" is written and the other 99 are only counted; the next different line
        // brings the count out ahead of itself.
        for (int i = 0; i < 100; ++i) log.write(LogLevel::Info, "60");
        log.write(LogLevel::Info, "Nextbutton");
        log.write(LogLevel::Error, "bad");
    }
    EXPECT_EQ(readAll(dir / "x.log"), "60\n(last line repeated 99 more times)\nNextbutton\nerror: bad\n");
}

TEST_F(FileLogTest, stays_under_its_size_cap) {
    {
        // The thousand lines come to 8890 bytes, almost nine times the cap, so the log must roll
        // over on the way. The check below allows 100 bytes beyond the cap.
        FileLog log(dir / "x.log", 1000);
        for (int i = 0; i < 1000; ++i) log.write(LogLevel::Info, "line " + std::to_string(i));
    }
    EXPECT_LE(std::filesystem::file_size(dir / "x.log"), 1100u);
    EXPECT_TRUE(std::filesystem::exists(dir / "x.log.1"));
    EXPECT_NE(readAll(dir / "x.log").find("line 999"), std::string::npos);
}

// The terminal's copy, written to memory, on a clock the test moves.
class TerminalLogTest : public ::testing::Test {
protected:
    char* buffer = nullptr;
    std::size_t size = 0;
    // Members are initialised in declaration order, so buffer and size must stand above the stream
    // that takes their addresses, and log below the stream it writes to.
    std::FILE* out = open_memstream(&buffer, &size);
    std::chrono::steady_clock::time_point now{};
    std::unique_ptr<TerminalLog> log = std::make_unique<TerminalLog>(out, [this] { return now; });

    void frames(int count, std::initializer_list<const char*> lines) {
        for (int i = 0; i < count; ++i) {
            for (const char* l : lines) log->write(LogLevel::Info, l);
            now += std::chrono::microseconds(16667);
        }
    }
    std::string printed() {
        // The stream brings buffer and size up to date only on a flush or close, and may move the
        // buffer as it grows.
        std::fflush(out);
        return std::string(buffer, size);
    }
    ~TerminalLogTest() override {
        // The log goes first because it prints its held counts on the way out; the buffer may be
        // freed only once the stream is closed.
        log.reset();
        std::fclose(out);
        std::free(buffer);
    }
};

TEST_F(TerminalLogTest, folds_per_frame_lines_into_one_count_a_second) {
    // Sixty frames last 1.00002 s. For each line the 121 writes split into 1 printed at once, 59
    // counted when frame 60 arrives, 60 counted at frame 120, and 1 still held for the flush.
    frames(121, {"False", "Bahrli else Wali Line"});
    EXPECT_EQ(printed(),
              "False\nBahrli else Wali Line\n"
              "False (x59)\nBahrli else Wali Line (x59)\n"
              "False (x60)\nBahrli else Wali Line (x60)\n");
    log->flush();
    // One more of each came after the last count: a single line prints as it stands.
    EXPECT_EQ(printed().substr(printed().rfind("(x60)") + 6), "False\nBahrli else Wali Line\n");
}

TEST_F(TerminalLogTest, a_line_that_comes_once_prints_at_once_and_again_when_its_second_is_over) {
    log->write(LogLevel::Info, "Nextbutton");
    log->write(LogLevel::Error, "Nextbutton");
    EXPECT_EQ(printed(), "Nextbutton\nerror: Nextbutton\n");
    now += std::chrono::seconds(2);
    log->write(LogLevel::Info, "Nextbutton");
    log->flush();
    EXPECT_EQ(printed(), "Nextbutton\nerror: Nextbutton\nNextbutton\n");
}

TEST_F(TerminalLogTest, a_held_count_is_printed_when_the_log_ends) {
    frames(10, {"False"});
    log.reset();
    EXPECT_EQ(printed(), "False\nFalse (x9)\n");
}

// The file and the terminal mark a line's level the same way, so a line found in one is found in the other.
TEST(LogSinks, mark_each_level_alike_in_the_file_and_on_the_terminal) {
    const struct {
        LogLevel level;
        const char* written;
    } cases[] = {{LogLevel::Info, "door2\n"}, {LogLevel::Warning, "warning: door2\n"}, {LogLevel::Error, "error: door2\n"}};
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("hb-loglevels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        {
            FileLog file(dir / "x.log");
            file.write(c.level, "door2");
        }
        EXPECT_EQ(readAll(dir / "x.log"), c.written);
        std::filesystem::remove_all(dir);

        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        // The temporary log is destroyed at the end of this statement, before its stream closes.
        TerminalLog(out).write(c.level, "door2");
        std::fclose(out);
        EXPECT_EQ(std::string(buffer, size), c.written);
        std::free(buffer);
    }
}

}  // namespace
}  // namespace hb
