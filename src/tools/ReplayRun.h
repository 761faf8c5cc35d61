#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string>

namespace hb {

class GameHost;
class ReplayRecorder;

/// A run kept as a replay when --record names a file: recording starts with it, and finish() writes the file.
class RunRecording {
public:
    /// Nothing is recorded without a file unless `bugReports`: then the run is recorded all along, and F8 or the pause
    /// menu's button writes its last two minutes or so into a bug report. A level won in a new best time keeps its
    /// replay for the ghost. `options`: the command line's words, kept for the reader.
    /// `lastSeconds`: the file holds only the run's last seconds (from the latest restart before them).
    RunRecording(const std::optional<std::filesystem::path>& file, GameHost& host, std::string options,
                 bool bugReports = false, std::optional<int> lastSeconds = std::nullopt);
    ~RunRecording();
    /// Writes the replay; the run's exit code, or 1 with a line on stderr when the file can't be written.
    int finish(int code);

    /// Real seconds of play a bug report's replay holds at least (when the run is that long).
    static constexpr double kReportSeconds = 120.0;

private:
    std::filesystem::path writeBugReport(std::string& error);
    void keepBestRun(int level);

    GameHost& host_;
    std::optional<std::filesystem::path> file_;
    std::unique_ptr<ReplayRecorder> recorder_;
};

/// Plays the replay in `file` again (headless, or in a window that only shows it) and prints "replay: matched" (exit
/// 0), or why it can't be played or where it differed (exit 1).
int runReplay(const std::filesystem::path& file, bool headless, bool verbose, int width, int height);

}  // namespace hb
