#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/Display.h"
#include "platform/app/GameHost.h"
#include "platform/app/WindowLoop.h"
#include "platform/app/WindowOptions.h"
#include "platform/core/Format.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/TouchControl.h"
#include "tools/AutoplayRun.h"
#include "tools/ReplayRun.h"
#include "tools/ScenarioRunner.h"
#include "tools/WindowedScript.h"

namespace {

using hb::CommandLine;

/// Lists the save; a save that is missing or could not be read is a failure (exit 1), never an empty listing.
int printStore(const CommandLine& cmd) {
    const auto path = cmd.store.value_or(hb::PreferenceStore::defaultPath());
    auto store = hb::PreferenceStore::openReadOnly(path);
    if (store->readProblem() == hb::PreferenceStore::kNoFile) {
        std::fprintf(stderr, "housebreak: store %s does not exist\n", hb::escapeControl(path.string()).c_str());
    }
    for (const auto& [key, value] : store->entries()) {
        std::printf("%s=%s\n", hb::escapeControl(key).c_str(), hb::escapeControl(value).c_str());
    }
    return store->readProblem().empty() ? 0 : 1;
}

/// The scene a run starts in: the main menu, or the level asked for.
int startScene(const CommandLine& cmd, hb::Engine& engine) {
    static const char* const levels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th",
                                         "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};
    const int index = cmd.level ? engine.scenes().indexOf(levels[*cmd.level - 1]) : 0;
    return index < 0 ? 0 : index;
}

/// Host settings every run shares; a run that must not touch the player's save gets a fresh temporary store.
hb::HostOptions hostOptions(const CommandLine& cmd, bool headless, bool ownStore) {
    hb::HostOptions options;
    options.headless = headless;
    options.verbose = cmd.verbose;
    options.storePath = cmd.store;
    options.temporaryStore = ownStore && !cmd.store;
    options.privateSettings = ownStore;
    options.fileLog = !ownStore;
    return options;
}

/// False, after one line on stderr, when the scenes can't be read.
bool contentReady(const hb::GameHost& host) {
    if (host.contentError().empty()) return true;
    std::fprintf(stderr, "housebreak: %s\n", host.contentError().c_str());
    return false;
}

/// Loads the first scene of a play run; false, after one line on stderr, when it can't.
bool startPlaying(const CommandLine& cmd, hb::GameHost& host) {
    if (!contentReady(host)) return false;
    if (host.engine().loadNow(startScene(cmd, host.engine()))) return true;
    std::fprintf(stderr, "housebreak: the first scene could not be loaded: %s\n", hb::escapeControl(host.engine().lastLoadError()).c_str());
    return false;
}

bool displayOrSay() {
    if (hb::displayAvailable()) return true;
    std::fputs("housebreak: no display available (set DISPLAY or use --headless)\n", stderr);
    return false;
}

/// The window of a run: its size, fullscreen, and a screenshot or frame limit.
hb::WindowOptions windowOptions(const CommandLine& cmd) {
    hb::WindowOptions window;
    window.width = cmd.width;
    window.height = cmd.height;
    // The player's setting (applied by the host); --fullscreen makes a windowed one the full-screen mode F11 gives.
    window.mode = cmd.fullscreen && !hb::Screen::fullScreen() ? hb::WindowMode(hb::Screen::fullScreenMode)
                                                            : hb::WindowMode(hb::Screen::windowMode);
    if (cmd.screenshot) {
        window.screenshot = cmd.screenshot->string();
        window.frames = cmd.frames.value_or(1);
    } else if (cmd.frames) {
        window.frames = *cmd.frames;
    }
    return window;
}

int runScript(const CommandLine& cmd) {
    if (!cmd.headless && !displayOrSay()) return 1;
    hb::GameHost host(hostOptions(cmd, cmd.headless, true));
    if (!contentReady(host)) return 1;
    hb::RunRecording recording(cmd.record, host, cmd.words, false, cmd.recordLast);
    if (!cmd.headless)
        return recording.finish(
            hb::runScriptInWindow(*cmd.script, host.engine(), host.store(), std::cout, windowOptions(cmd)));
    return recording.finish(hb::runScenario(*cmd.script, host.engine(), host.store(), std::cout));
}

int runHeadless(const CommandLine& cmd) {
    hb::GameHost host(hostOptions(cmd, true, false));
    hb::RunRecording recording(cmd.record, host, cmd.words, false, cmd.recordLast);
    if (!startPlaying(cmd, host)) return 1;
    auto& engine = host.engine();
    const int frames = cmd.frames.value_or(600);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(1.0f / 60.0f);
    std::printf("housebreak: ran %d headless frames, ending in \"%s\"\n", frames, engine.scene().name().c_str());
    return recording.finish(0);
}

int runAutoplay(const CommandLine& cmd) {
    if (!cmd.headless && !displayOrSay()) return 1;
    // The autopilot's wins unlock nothing in the player's own save unless a store is named.
    hb::GameHost host(hostOptions(cmd, cmd.headless, true));
    if (!contentReady(host)) return 1;
    hb::AutoplayOptions autoplay;
    autoplay.level = *cmd.autoplay;
    autoplay.campaign = cmd.campaign;
    autoplay.headless = cmd.headless;
    if (!cmd.headless) autoplay.window = windowOptions(cmd);
    // The campaign's screenshot is of the finale, whenever it comes, unless a frame is named.
    if (cmd.campaign && cmd.screenshot && !cmd.frames) autoplay.window.frames = 0;
    hb::RunRecording recording(cmd.record, host, cmd.words, false, cmd.recordLast);
    return recording.finish(hb::runAutoplay(host, autoplay, std::cout));
}

int runWindow(const CommandLine& cmd) {
    if (!displayOrSay()) return 1;
    hb::GameHost host(hostOptions(cmd, false, false));
    // Recorded all along, so that F8 can hand over the run as a replay.
    hb::RunRecording recording(cmd.record, host, cmd.words, true, cmd.recordLast);
    if (!startPlaying(cmd, host)) return 1;
    return recording.finish(hb::runWindowLoop(host.engine(), windowOptions(cmd)));
}

}  // namespace

int main(int argc, char** argv) {
    hb::processMemory::limitHeaps();
    hb::processMemory::keepBigBlocksReturnable();
    const CommandLine cmd = hb::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cmd.action) {
        case CommandLine::Action::Usage:
            std::fprintf(stderr, "housebreak: %s\n%s", cmd.error.c_str(), hb::usageText().c_str());
            return 2;
        case CommandLine::Action::Help: std::fputs(hb::usageText().c_str(), stdout); return 0;
        case CommandLine::Action::Version: std::puts("housebreak " HB_VERSION); return 0;
        case CommandLine::Action::PrintStore: return printStore(cmd);
        case CommandLine::Action::Play: break;
    }
    // Otherwise they show from the first touch on.
    hb::TouchControl::inUse = cmd.touch;
    if (cmd.replay) {
        if (!cmd.headless && !displayOrSay()) return 1;
        return hb::runReplay(*cmd.replay, cmd.headless, cmd.verbose, cmd.width, cmd.height);
    }
    if (cmd.script) return runScript(cmd);
    if (cmd.autoplay) return runAutoplay(cmd);
    if (cmd.headless) return runHeadless(cmd);
    return runWindow(cmd);
}
