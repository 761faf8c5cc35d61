/*
 * Runs the game's executable in a child process whose configuration, data and state folders lie in
 * a throwaway home, then checks that the settings file planted there is unchanged. Each parameter
 * is one command line, completed with the test's own file names and passed to the shell. Reading
 * is checked by the script itself: it expects default values that the planted file contradicts, so
 * a run that used the file would exit with a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/core/Format.h"

namespace hb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a deleted settings file shows up as a
// difference from the text kept before the run.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A run that drives the game from outside, as a player or CI starts it.
struct ToolRun {
    const char* name;
    const char* arguments;  // after the executable; SCRIPT and STORE stand for the test's files
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// struct as raw bytes.
void PrintTo(const ToolRun& run, std::ostream* os) { *os << run.name; }

// The autoplay case has no script to look at the settings panel, so it checks the exit code, the
// file and its folder only.
const ToolRun kRuns[] = {
    {"script", "--script SCRIPT"},
    {"script_with_a_store", "--script SCRIPT --store STORE"},
    {"autoplay_with_a_store", "--headless --autoplay 1 --store STORE"},
};

class PrivateSettings : public ::testing::TestWithParam<ToolRun> {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() /
               ("hb-private-settings-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // A process id can come round again, so anything left under the same name is cleared
        // first.
        fs::remove_all(home);
        fs::create_directories(home / "config" / "housebreak");
        // The player's own file: quiet and fullscreen.
        std::ofstream(settings()) << "{\"masterVolume\": 0.3, \"fullscreen\": true}\n";
        // The script opens the settings panel, expects the defaults, and changes the volume.
        std::ofstream(home / "s.hbs") << "load \"Main Menu\"\n"
                                         "press \"SettingsButton\"\n"
                                         "press \"MenuCanvas/SettingsPanel/Screen/Sound\"\n"
                                         "expect text \"MenuCanvas/SettingsPanel/Screen/Rows/masterVolume/Value/Label\" == \"100%\"\n"
                                         "press \"MenuCanvas/SettingsPanel/Screen/Rows/masterVolume/Down\"\n"
                                         "expect text \"MenuCanvas/SettingsPanel/Screen/Rows/masterVolume/Value/Label\" == \"90%\"\n";
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path settings() const { return home / "config" / "housebreak" / "settings.json"; }
    fs::path home;
};

TEST_P(PrivateSettings, a_tool_run_never_reads_or_writes_the_players_settings) {
    std::string arguments = GetParam().arguments;
    for (const auto& [word, path] : {std::pair{std::string("SCRIPT"), home / "s.hbs"},
                                     std::pair{std::string("STORE"), home / "store.sqlite3"}}) {
        // The search minds case, so SCRIPT is not found inside the option --script. A word that
        // the command line lacks is skipped, and the path is quoted for the shell.
        if (const auto at = arguments.find(word); at != std::string::npos)
            arguments.replace(at, word.size(), singleQuoted(path.string()));
    }
    const std::string before = contents(settings());
    // The variables stand before the command, so they reach the child process and leave this one's
    // environment alone. Both output streams go to one file, which is shown if the run fails.
    const std::string command = "XDG_CONFIG_HOME='" + (home / "config").string() + "' XDG_DATA_HOME='" +
                                (home / "data").string() + "' XDG_STATE_HOME='" + (home / "state").string() +
                                "' '" + HB_EXE + "' " + arguments + " > '" + (home / "out").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << contents(home / "out");
    EXPECT_EQ(contents(settings()), before) << "the player's settings.json changed";
    std::size_t files = 0;
    // Folders count as entries too, so a store, a temporary file or a new folder beside
    // settings.json would raise the count above 1.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(settings().parent_path())) ++files;
    EXPECT_EQ(files, 1u) << "nothing new beside the player's settings";
}

INSTANTIATE_TEST_SUITE_P(ToolRuns, PrivateSettings, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hb
