#pragma once

namespace hb {

/// Relative mouse mode for looking around on foot. Game thread.
struct MouseLook {
    /// Set by the game while the player walks (the walker asks for it).
    static inline bool wanted = false;
    /// Written by the input system each frame: wanted and no panel open. The window loop captures the mouse
    /// (relative mode, hidden cursor) while it is true; mouse motion then turns the view instead of pointing at UI.
    static inline bool active = false;
    /// Degrees of turn per pixel of mouse motion.
    static inline float degreesPerPixel = 0.12f;
    /// Mouse up looks down (the player's setting).
    static inline bool invertY = false;
};

}  // namespace hb
