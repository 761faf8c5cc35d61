#pragma once
#include "platform/core/StateField.h"

namespace hb {

/// One engine's relative mouse mode for looking around on foot. Game thread.
struct MouseLookState {
    /// Asked for by the walker each frame it is the player on screen. The input system takes the request at the start
    /// of each frame (clears it), so the mouse goes free as soon as nothing walks any more.
    bool wanted = false;
    /// Written by the input system each frame: last frame's request and no panel open. The window loop captures the
    /// mouse (relative mode, hidden cursor) while it is true; mouse motion then turns the view instead of pointing.
    bool active = false;
    /// Degrees of turn per pixel of mouse motion.
    float degreesPerPixel = 0.12f;
    /// Mouse up looks down (the player's setting).
    bool invertY = false;
    /// Degrees per second the arrow keys turn the view on foot (the player's setting).
    float keyDegreesPerSecond = 100.0f;

    /// The current engine's.
    static MouseLookState& current();
};

/// The current engine's mouse look under the names the game's systems use (`MouseLook::active`).
struct MouseLook {
    static constexpr StateField<&MouseLookState::wanted> wanted{};
    static constexpr StateField<&MouseLookState::active> active{};
    static constexpr StateField<&MouseLookState::degreesPerPixel> degreesPerPixel{};
    static constexpr StateField<&MouseLookState::invertY> invertY{};
    static constexpr StateField<&MouseLookState::keyDegreesPerSecond> keyDegreesPerSecond{};
};

}  // namespace hb
