/*
 * Feeds argument lists to parseCommandLine and checks the plain result it returns: an action plus
 * one field per option. Nothing is opened or started, so the paths named here need not exist. The
 * first tests cover accepted input, including options that change the meaning of others; the last
 * one runs a table of refused input, which has to come back as Action::Usage with an error text.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace hb {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, good_arguments) {
    const auto c = parseCommandLine({"--store", "/tmp/s.db", "--level", "3", "--size", "800x600", "--fullscreen",
                                     "--screenshot", "a.png", "--frames", "5", "--verbose", "--touch"});
    EXPECT_EQ(c.action, Action::Play);
    EXPECT_EQ(c.store, std::filesystem::path("/tmp/s.db"));
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_TRUE(c.fullscreen);
    EXPECT_EQ(c.screenshot, std::filesystem::path("a.png"));
    EXPECT_EQ(c.frames, 5);
    EXPECT_TRUE(c.verbose);
    EXPECT_TRUE(c.touch);
    EXPECT_FALSE(c.headless);
}

// A script alone implies headless, and asking for a screenshot takes that implication back. An
// explicit --headless still wins over both.
TEST(CommandLine, a_script_runs_headless) {
    const auto c = parseCommandLine({"--script", "x.hbs"});
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.script, std::filesystem::path("x.hbs"));
    EXPECT_FALSE(parseCommandLine({"--script", "x.hbs", "--screenshot", "x.png"}).headless) << "its picture needs a window";
    EXPECT_TRUE(parseCommandLine({"--script", "x.hbs", "--screenshot", "x.png", "--headless"}).headless);
}

// Level 0 means autoplay was asked for without a level. The following word is used as the level
// only when it is not an option itself, so --headless after --autoplay leaves 0.
TEST(CommandLine, autoplay_takes_an_optional_level) {
    EXPECT_EQ(parseCommandLine({"--autoplay"}).autoplay, 0);
    EXPECT_EQ(parseCommandLine({"--autoplay", "4"}).autoplay, 4);
    EXPECT_EQ(parseCommandLine({"--autoplay", "--headless"}).autoplay, 0);
    EXPECT_FALSE(parseCommandLine({"--autoplay", "4"}).campaign);
    const auto campaign = parseCommandLine({"--autoplay", "campaign", "--headless"});
    EXPECT_TRUE(campaign.campaign);
    EXPECT_TRUE(campaign.headless) << "the word campaign is taken, the options after it still count";
}

TEST(CommandLine, store_command) {
    const auto c = parseCommandLine({"store", "--store", "p"});
    EXPECT_EQ(c.action, Action::PrintStore);
    EXPECT_EQ(c.store, std::filesystem::path("p"));
}

TEST(CommandLine, mistakes_give_usage) {
    // Levels 0 and 9 and autoplay's 12 are out of range, and the store command refuses play
    // options such as --level. In the last rows an option stands where a value belongs: "--store
    // --verbose" must not make "--verbose" the path.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--level"}, {"--level", "9"}, {"--level", "0"}, {"--level", "two"}, {"--size", "800"},
        {"--size", "10x10"}, {"--store"}, {"--frames", "0"}, {"--autoplay", "12"}, {"store", "--level", "1"},
        {"--script"}, {"--store", "--verbose"}, {"store", "--store", "--help"}, {"--script", "--headless"},
        {"--screenshot", "--frames"}};
    for (const auto& args : bad) {
        const auto c = parseCommandLine(args);
        EXPECT_EQ(c.action, Action::Usage) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(c.error.empty());
    }
}

}  // namespace
}  // namespace hb
