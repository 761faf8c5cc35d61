#pragma once

namespace hb {

/// The drawable size in pixels. The window sets it; headless runs keep the default 1280x720.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    /// Asks the platform to keep the display awake (the window honours it; headless ignores it).
    static inline bool keepAwake = false;
    /// Fullscreen or a window (the player's setting, --fullscreen); the window follows it, headless ignores it.
    static inline bool fullScreen = false;
    /// The player's frame-rate cap for the window: 0 follows Time::targetFrameRate (60 when the game sets none), -1 is
    /// no cap, above 0 frames per second.
    static inline int frameRateCap = 0;
};

}  // namespace hb
