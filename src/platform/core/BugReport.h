#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace hb {

/// The player's bug report (F8, or the pause menu's button): a folder under the state folder with the run as a
/// replay, the log's tail, the settings and the save. A run that can write one installs the writer. Game thread.
struct BugReport {
    /// Writes a report; its folder, or empty with `error` set.
    static inline std::function<std::filesystem::path(std::string& error)> writer;
    /// Writes one and tells the player on screen where it went (or why not).
    static void ask();
};

}  // namespace hb
