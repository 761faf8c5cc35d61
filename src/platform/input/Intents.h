#pragma once
#include <glm/vec2.hpp>

namespace hb {

/// What the player on foot wants this frame, in device-free terms.
struct WalkIntent {
    /// x: strafe right (+) / left (-), y: forward (+) / back (-); length at most 1.
    glm::vec2 move{0.0f};
    /// This frame's turn: x right (+), y up (+), in degrees at a look sensitivity of 1. Not accumulated: the input
    /// helper writes it every frame (zero when the mouse stands still).
    glm::vec2 look{0.0f};
    bool run = false;
};

/// What the driver wants this frame.
struct DriveIntent {
    /// -1..1: forward (+) or backwards (-); backing while still rolling forward brakes first.
    float throttle = 0.0f;
    /// 0..1: the foot brake.
    float brake = 0.0f;
    /// -1..1: right (+) or left (-), as seen from behind the car.
    float steer = 0.0f;
};

/// The current intents. The input helper fills them each frame on the game thread; tests set them directly.
struct Intents {
    static inline WalkIntent walk{};
    static inline DriveIntent drive{};
    /// Back to standing still and letting go of the wheel.
    static void clear() {
        walk = {};
        drive = {};
    }
};

}  // namespace hb
