#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/Display.h"
#include "platform/app/GameHost.h"
#include "platform/app/WindowLoop.h"
#include "platform/app/WindowOptions.h"
#include "platform/core/Screen.h"
#include "platform/store/PreferenceStore.h"
#include "tools/ScenarioRunner.h"

namespace {

using hb::CommandLine;

int printStore(const CommandLine& cmd) {
    auto store = hb::PreferenceStore::openReadOnly(cmd.store.value_or(hb::PreferenceStore::defaultPath()));
    for (const auto& [key, value] : store->entries()) std::printf("%s=%s\n", key.c_str(), value.c_str());
    return 0;
}

/// The scene a run starts in: the main menu, or the level asked for.
int startScene(const CommandLine& cmd, hb::Engine& engine) {
    static const char* const levels[] = {"Scene 1st", "Scene 2nd", "Scene 3rd", "Scene 4th",
                                         "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};
    const int index = cmd.level ? engine.scenes().indexOf(levels[*cmd.level - 1]) : 0;
    return index < 0 ? 0 : index;
}

int runScript(const CommandLine& cmd) {
    hb::HostOptions options;
    options.headless = true;
    options.verbose = cmd.verbose;
    options.fileLog = false;
    options.storePath = cmd.store;
    options.temporaryStore = !cmd.store;
    hb::GameHost host(options);
    if (!host.contentError().empty()) {
        std::fprintf(stderr, "housebreak: %s\n", host.contentError().c_str());
        return 1;
    }
    return hb::runScenario(*cmd.script, host.engine(), host.store(), std::cout);
}

int runHeadless(const CommandLine& cmd) {
    hb::HostOptions options;
    options.headless = true;
    options.verbose = cmd.verbose;
    options.storePath = cmd.store;
    hb::GameHost host(options);
    if (!host.contentError().empty()) {
        std::fprintf(stderr, "housebreak: %s\n", host.contentError().c_str());
        return 1;
    }
    auto& engine = host.engine();
    if (!engine.loadNow(startScene(cmd, engine))) {
        std::fprintf(stderr, "housebreak: the first scene could not be loaded (see the log)\n");
        return 1;
    }
    const int frames = cmd.frames.value_or(600);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.frame(1.0f / 60.0f);
    std::printf("housebreak: ran %d headless frames, ending in \"%s\"\n", frames, engine.scene().name().c_str());
    return 0;
}

int runWindow(const CommandLine& cmd) {
    if (!hb::displayAvailable()) {
        std::fputs("housebreak: no display available (set DISPLAY or use --headless)\n", stderr);
        return 1;
    }
    hb::HostOptions options;
    options.headless = false;
    options.verbose = cmd.verbose;
    options.storePath = cmd.store;
    hb::GameHost host(options);
    if (!host.contentError().empty()) {
        std::fprintf(stderr, "housebreak: %s\n", host.contentError().c_str());
        return 1;
    }
    auto& engine = host.engine();
    if (!engine.loadNow(startScene(cmd, engine))) {
        std::fprintf(stderr, "housebreak: the first scene could not be loaded (see the log)\n");
        return 1;
    }
    hb::WindowOptions window;
    window.width = cmd.width;
    window.height = cmd.height;
    // --fullscreen, or the player's setting (applied by the host).
    window.fullscreen = cmd.fullscreen || hb::Screen::fullScreen;
    if (cmd.screenshot) {
        window.screenshot = cmd.screenshot->string();
        window.frames = cmd.frames.value_or(1);
    } else if (cmd.frames) {
        window.frames = *cmd.frames;
    }
    return hb::runWindowLoop(engine, window);
}

}  // namespace

int main(int argc, char** argv) {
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
    if (cmd.script) return runScript(cmd);
    if (cmd.headless) return runHeadless(cmd);
    return runWindow(cmd);
}
