#pragma once

namespace hb {

/// Relative mouse mode for looking around on foot. Game thread.
struct MouseLook {
    /// Asked for by the walker each frame it is the player on screen. The input system takes the request at the start
    /// of each frame (clears it), so the mouse goes free as soon as nothing walks any more.
    static inline bool wanted = false;
    /// Written by the input system each frame: last frame's request and no panel open. The window loop captures the
    /// mouse (relative mode, hidden cursor) while it is true; mouse motion then turns the view instead of pointing.
    static inline bool active = false;
    /// Degrees of turn per pixel of mouse motion.
    static inline float degreesPerPixel = 0.12f;
    /// Mouse up looks down (the player's setting).
    static inline bool invertY = false;
    /// Degrees per second the arrow keys turn the view on foot (the player's setting).
    static inline float keyDegreesPerSecond = 100.0f;
};

}  // namespace hb
