#pragma once
#include <ostream>

#include "platform/app/WindowOptions.h"

namespace hb {

class GameHost;

/// What an autoplay run plays and how.
struct AutoplayOptions {
    /// 1..8, or 0 for every level in order.
    int level = 0;
    /// The whole game from the main menu instead (see Campaign); `level` is then unused.
    bool campaign = false;
    /// Headless: frames of a fixed 1/60 s as fast as they run. Else in a window, at real speed.
    bool headless = true;
    /// The window's size and its screenshot or frame limit (window runs only).
    WindowOptions window;
    /// Seconds of game time a level may take before the autopilot gives it up.
    float gameTimeLimit = 300.0f;
};

/// With `campaign`: plays the game from the main menu to the finale (see Campaign), printing its "campaign: ..." lines;
/// returns 0 only when every step held, 1 otherwise; a window run stopped early returns the window's code. With a
/// screenshot asked for, the window's picture is the finale's.
/// Else plays the asked levels with the autopilot on the host's engine, each loaded fresh, until it is won, lost or out
/// of time. Prints one line per level to `out`: "autoplay: level N won in S s of game time", or
/// "autoplay: level N failed: REASON". Returns 0 when every level was won; 1 when one was not or a level would not
/// load; a window run stopped early (closed, or its frame limit) returns the window's code. Game thread.
int runAutoplay(GameHost& host, const AutoplayOptions& options, std::ostream& out);

}  // namespace hb
