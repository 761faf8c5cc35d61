/*
 * Checks what becomes of a web address: refused by the address rule, noted in recording mode
 * without starting anything, or passed to a handler program. The handler, the recording flag and
 * the record of opened addresses are static in UrlOpener, so they outlive a test; the fixture
 * resets them and listens to the log through its own RingLog. The last test installs a real script
 * as the handler and reads back the arguments it was given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/app/RingLog.h"
#include "platform/core/UrlOpener.h"

namespace hb {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::addSink(&log);
        UrlOpener::forget();
        UrlOpener::setRecording(false);
    }
    void TearDown() override {
        // The log holds a pointer to a member of this fixture, so the sink has to go before the
        // fixture is destroyed.
        Log::removeSink(&log);
        UrlOpener::setHandler("xdg-open");
        UrlOpener::setRecording(false);
        UrlOpener::forget();
    }
    RingLog log;
};

TEST(UrlOpenerAcceptance, only_plain_https_addresses_are_handed_to_the_system) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // The scheme must match in lower case, something other than a slash must follow it, and a
    // space, tab or newline anywhere refuses the address. A text such as --help must not pass,
    // since a handler would read it as an option.
    for (const Case& c : {Case{"https://play.google.com/store/apps/details?id=a.b", true},
                          Case{"https://x", true},
                          Case{"http://play.google.com/", false},
                          Case{"HTTPS://play.google.com/", false},
                          Case{"file:///etc/passwd", false},
                          Case{"https://", false},
                          Case{"https:///path", false},
                          Case{"--help", false},
                          Case{"https://a.example/ b", false},
                          Case{"https://a.example/\n--version", false},
                          Case{"https://a.example/\t", false},
                          Case{"", false}})
        EXPECT_EQ(UrlOpener::acceptable(c.address), c.accepted) << c.address;
}

TEST_F(UrlOpenerTest, a_refused_address_is_neither_opened_nor_recorded_and_says_why_in_one_line) {
    UrlOpener::setRecording(true);
    EXPECT_FALSE(UrlOpener::open("http://play.google.com/"));
    EXPECT_EQ(UrlOpener::openedCount(), 0);
    EXPECT_EQ(UrlOpener::lastOpened(), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(UrlOpenerTest, recording_notes_the_address_and_starts_nothing) {
    UrlOpener::setRecording(true);
    // With a handler that can't be started, success and an empty log show that recording returns
    // before any launch.
    UrlOpener::setHandler("/nonexistent/handler");
    EXPECT_TRUE(UrlOpener::open("https://a.example/1"));
    EXPECT_TRUE(UrlOpener::open("https://a.example/2"));
    EXPECT_EQ(UrlOpener::lastOpened(), "https://a.example/2");
    EXPECT_EQ(UrlOpener::openedCount(), 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UrlOpenerTest, no_handler_on_the_system_gives_one_log_line_and_returns) {
    UrlOpener::setHandler("housebreak-no-such-url-handler");
    EXPECT_FALSE(UrlOpener::open("https://a.example/"));
    EXPECT_EQ(UrlOpener::openedCount(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("No handler for web addresses"), std::string::npos) << log.lines()[0];
}

TEST_F(UrlOpenerTest, the_handler_gets_the_address_as_its_one_argument_untouched_by_any_shell) {
    const auto dir = std::filesystem::temp_directory_path() / ("hb-url-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "args";
    const auto handler = dir / "handler";
    {
        // Writes each argument on its own line; a shell expanding the address would split or rewrite it.
        std::ofstream h(handler);
        // The script writes to a .tmp file and then renames it, so once the awaited file exists
        // its content is complete.
        h << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\nmv '"
          << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    UrlOpener::setHandler(handler.string());

    // A shell would expand, split or run parts of this. It holds no literal space, since the
    // address rule would refuse one; ${IFS} would become one only in a shell.
    const std::string address = "https://a.example/p?id=$(touch${IFS}pwned)&x='y'`id`;*";
    ASSERT_TRUE(UrlOpener::open(address));
    EXPECT_EQ(UrlOpener::lastOpened(), address);
    // Waits at most 500 x 10 ms, about 5 seconds, for the script to finish.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        all = line;
        ++lines;
    }
    // One line means one argument; an address split in two would give two lines.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, address);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hb
