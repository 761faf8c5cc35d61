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
};

}  // namespace hb
