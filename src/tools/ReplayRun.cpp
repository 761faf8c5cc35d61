/*
 * Records runs of the game and plays them back. RunRecording holds one ReplayRecorder and offers
 * it to the rest of the game through two global hooks, BugReport::writer and BestRuns::keeper;
 * from it come the report folders, the best-run files and, in finish, the replay the caller asked
 * for. runReplay goes the other way: it reads and decodes a file, starts a host from the settings
 * and save stored in it, feeds the frames to the engine and compares the end. The files are
 * written through writeWhole.
 */
#include "tools/ReplayRun.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/app/GameHost.h"
#include "platform/app/GameSettings.h"
#include "platform/app/Paths.h"
#include "platform/app/RingLog.h"
#include "platform/core/BugReport.h"
#include "platform/app/WindowLoop.h"
#include "platform/app/WindowOptions.h"
#include "platform/core/Format.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Log.h"
#include "platform/replay/BestRuns.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/store/PreferenceStore.h"

namespace hb {
namespace {

/// Larger than any replay of hours of play: a bigger file is not read at all.
constexpr std::uintmax_t kMaxReplayBytes = 256u << 20;

// Reads the settings file afresh at each call, so a later call gives the settings as they are
// then. Problems found while loading are dropped.
std::string settingsText() {
    std::vector<std::string> problems;
    return GameSettings::load(GameSettings::currentFile(), problems).toText();
}

bool readFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "it is not a file that can be read";
        return false;
    }
    // When the size cannot be read, file_size returns the largest possible number, so that case is
    // turned away here too.
    if (std::filesystem::file_size(file, ec) > kMaxReplayBytes) {
        error = "it is larger than any replay (over 256 MB)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    // A file that fails to open ends up here. An empty one does not: it sets the fail state on
    // all, not on in, so it passes as an empty string and is left to decodeReplay.
    if (!in && !in.eof()) {
        error = "it could not be read";
        return false;
    }
    bytes = all.str();
    return true;
}

// Returns the exit code, so that callers can report and leave in one statement. Both texts are
// escaped because the path and parts of the reason can hold control characters that would reach
// the terminal.
int cannot(const std::filesystem::path& file, const std::string& why) {
    std::fprintf(stderr, "replay: cannot play %s: %s\n", escapeControl(file.string()).c_str(), escapeControl(why).c_str());
    return 1;
}

/// Writes a file whole through a temporary beside it, as the game's own files are: a pipe or a device at the path
/// is replaced, never waited on, and a failed write leaves no cut file.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    FileReplacement out(file);
    out.write(bytes);
    return out.commit(error);
}

}  // namespace

RunRecording::RunRecording(const std::optional<std::filesystem::path>& file, GameHost& host, std::string options,
                           bool bugReports, std::optional<int> lastSeconds)
    : host_(host), file_(file) {
    if (!file_ && !bugReports) return;
    // Without a file of its own, only what a bug report holds is kept.
    std::optional<double> keep;
    // An explicit lastSeconds wins, even when there is a file. With a file and no limit, keep
    // stays empty and the whole run is recorded.
    if (lastSeconds) keep = *lastSeconds;
    else if (!file_) keep = kReportSeconds;
    recorder_ = std::make_unique<ReplayRecorder>(host.engine(), host.store(), std::move(options), settingsText(), keep);
    recorder_->settingsNow = settingsText;
    if (bugReports) BugReport::writer = [this](std::string& error) { return writeBugReport(error); };
    // The work is put off to the end of the frame, so sinceLoad is not read in the middle of the
    // one that reports the best run.
    BestRuns::keeper = [this](int level) { recorder_->atFrameEnd([this, level] { keepBestRun(level); }); };
}

// Both hooks hold this object's address, so they must not outlive it.
RunRecording::~RunRecording() {
    BugReport::writer = nullptr;
    BestRuns::keeper = nullptr;
}

void RunRecording::keepBestRun(int level) {
    const std::string bytes = recorder_->sinceLoad();
    // Nothing is written in this case, so a best run kept earlier stays in place.
    if (bytes.empty()) return Log::warning("The best run of level " + std::to_string(level) + " was too long to keep");
    const std::filesystem::path file = BestRuns::file(level);
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, the write below fails and logs
    // the reason.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::string error; !writeWhole(file, bytes, error))
        Log::warning("The best run of level " + std::to_string(level) + " could not be kept: " + error);
}

// Returns the folder written, or an empty path with error set.
std::filesystem::path RunRecording::writeBugReport(std::string& error) {
    // Named by the wall clock only so that two reports never share a folder; nothing in the game reads it.
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path folder = stateDir() / "reports" / (std::string("bug-") + stamp);
    // The stamp counts whole seconds, so a second report within the same second gets the ending
    // -2, the next one -3.
    for (int n = 2; std::filesystem::exists(folder); ++n) folder = stateDir() / "reports" / (std::string("bug-") + stamp + "-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "the folder " + folder.string() + " could not be made: " + ec.message();
        return {};
    }
    std::string log;
    const auto lines = host_.memoryLog().lines();
    constexpr std::size_t kTail = 1000;
    // Keeps the last 1000 lines: of 1500 it starts at index 500. The comparison comes first
    // because the unsigned subtraction would wrap round for a shorter log.
    for (std::size_t i = lines.size() > kTail ? lines.size() - kTail : 0; i < lines.size(); ++i) log += lines[i] + "\n";
    std::string save;
    // Escaping keeps each entry on one line, even when its value holds line breaks.
    for (const auto& [key, value] : host_.store().entries()) save += escapeControl(key) + "=" + escapeControl(value) + "\n";
    // A run that stayed in one scene past what a recording holds has no replay to give.
    const std::pair<const char*, std::string> files[] = {{"run.hbr", recorder_->lastSeconds(kReportSeconds)},
                                                         {"log.txt", log},
                                                         {"settings.json", settingsText()},
                                                         {"save.txt", save}};
    // Empty contents make no file, and the first write that fails ends the report.
    for (const auto& [name, bytes] : files)
        if (!bytes.empty() && !writeWhole(folder / name, bytes, error)) return {};
    return folder;
}

int RunRecording::finish(int code) {
    // The writer reads from recorder_, which is given up below, so it is unhooked first.
    BugReport::writer = nullptr;
    if (!recorder_ || !file_) return code;
    const std::string bytes = recorder_->finish();
    recorder_.reset();
    // A failed write replaces the run's own exit code with 1; otherwise the code is handed back
    // unchanged.
    if (std::string error; !writeWhole(*file_, bytes, error)) {
        std::fprintf(stderr, "housebreak: the replay could not be written to %s: %s\n",
                     escapeControl(file_->string()).c_str(), escapeControl(error).c_str());
        return 1;
    }
    return code;
}

// Returns 0 when the end matches and 1 when the file cannot be played or the end differs. A window
// loop that fails passes on its own code, without a comparison.
int runReplay(const std::filesystem::path& file, bool headless, bool verbose, int width, int height) {
    std::string bytes, error;
    if (!readFile(file, bytes, error)) return cannot(file, error);
    const auto replay = decodeReplay(bytes, error);
    if (!replay) return cannot(file, error);
    // The builds must be equal to the letter, because the recorded frames are run through the
    // present code and other code could end differently.
    if (replay->build != buildIdentity())
        return cannot(file, "it was recorded by another build of the game (" + replay->build + "); this is " +
                                buildIdentity());

    HostOptions options;
    options.headless = headless;
    options.verbose = verbose;
    // The recorded save is written into this host's store below, so it gets a temporary one and
    // the player's own progress stays untouched.
    options.temporaryStore = true;
    options.privateSettings = true;
    options.fileLog = false;
    options.devices = false;
    options.settingsText = replay->settings;
    GameHost host(options);
    if (!host.contentError().empty()) return cannot(file, host.contentError());
    // The save must be in the store before the first frame runs. A value is either an int or a
    // string; std::get would throw on anything else.
    for (const auto& [key, value] : replay->save) {
        if (const int* n = std::get_if<int>(&value)) host.store().setInt(key, *n);
        else host.store().setString(key, std::get<std::string>(value));
    }
    Engine& engine = host.engine();
    ReplayPlayer player(engine, host.store(), *replay, headless);
    if (headless) {
        while (!player.done()) {
            player.beforeFrame();
            // beforeFrame can itself reach the end of the replay, and no further frame may run
            // then.
            if (player.done()) break;
            engine.frame(player.nextFrameLength());
        }
    } else {
        WindowOptions window;
        window.width = width;
        window.height = height;
        window.frameLength = [&] { return player.nextFrameLength(); };
        window.afterFrame = [&](long) {
            player.beforeFrame();
            if (player.done()) engine.requestQuit();
        };
        // The window loop calls beforeFrame only after a frame, so the first call is made here.
        // This gives the same order as the headless loop, and a replay that is already done opens
        // no window loop.
        player.beforeFrame();
        if (!player.done()) {
            if (const int code = runWindowLoop(engine, window); code != 0) return code;
        }
    }
    // An empty verdict means that the end matched.
    const std::string verdict = player.compareEnd();
    if (!verdict.empty()) {
        std::printf("replay: %s differs: %s\n", escapeControl(file.string()).c_str(), escapeControl(verdict).c_str());
        return 1;
    }
    const std::string from = replay->restart ? " from a load of \"" + replay->restart->scene + "\"" : "";
    std::printf("replay: matched (%zu frames%s, ending in \"%s\")\n", replay->frames.size(), from.c_str(),
                replay->end.scene.c_str());
    return 0;
}

}  // namespace hb
