#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hb {

/// What the command line asks for.
struct CommandLine {
    enum class Action { Play, Help, Version, PrintStore, Usage };
    Action action = Action::Play;
    std::string error;  // with Action::Usage: what was wrong
    std::optional<std::filesystem::path> store;
    std::optional<int> level;           // 1..8
    bool fullscreen = false;
    bool touch = false;                 // start with the touch controls shown (a touch screen)
    int width = 1280, height = 720;
    bool headless = false;
    bool verbose = false;
    std::optional<std::filesystem::path> script;
    std::optional<int> autoplay;        // 0: every level, else that level
    bool campaign = false;              // --autoplay campaign: the whole game from the main menu
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;
    /// --record FILE: keep the run as a replay there.
    std::optional<std::filesystem::path> record;
    /// --record-last SECONDS: only the run's last seconds are kept.
    std::optional<int> recordLast;
    /// --replay FILE: play that replay again and check it ends the same.
    std::optional<std::filesystem::path> replay;
    /// The arguments as given, joined by spaces (a replay keeps them for its reader).
    std::string words;
};

/// Parses the arguments after the program name. Never throws; a bad argument gives Action::Usage with `error`.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// The usage text for --help and for mistakes.
std::string usageText();

}  // namespace hb
