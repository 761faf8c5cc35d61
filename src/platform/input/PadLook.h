#pragma once

namespace hb {

/// The player's gamepad and run settings, read by the input system each frame. Game thread.
struct PadLook {
    /// Degrees per second of a look stick pushed fully.
    static inline float degreesPerSecond = 180.0f;
    /// Stick travel that still reads as centred.
    static inline float deadZone = 0.15f;
    /// Stick up looks down.
    static inline bool invertY = false;
    /// The run key switches running on and off instead of being held.
    static inline bool runToggles = false;
};

}  // namespace hb
