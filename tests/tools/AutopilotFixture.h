#pragma once
// The real game headless for the autopilot's tests: a store and settings of its own, no log file, and the frames
// that play a level out.
#include <functional>

#include "platform/app/GameHost.h"
#include "platform/core/Engine.h"
#include "tools/Autopilot.h"

namespace hb::test {

/// Headless, on a fresh temporary store, with settings of its own (never the player's) and no log file.
inline HostOptions headlessHost() {
    HostOptions o;
    o.headless = true;
    o.temporaryStore = true;
    o.privateSettings = true;
    o.fileLog = false;
    return o;
}

/// Runs frames of 1/60 s until the autopilot has won or lost or `seconds` of game time have gone; `each` runs
/// before every frame.
inline void playOut(Engine& engine, const Autopilot& pilot, float seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && pilot.outcome() == Autopilot::Outcome::Playing; ++i) {
        if (each) each();
        engine.frame(1.0f / 60.0f);
    }
}

}  // namespace hb::test
