#pragma once
#include <glm/glm.hpp>

namespace hb {

/// What the player wants from the walker this frame.
struct WalkIntent {
    /// x strafes right, y walks forward; length at most 1.
    glm::vec2 move{0.0f};
    /// Degrees to turn this frame: x yaw to the right, y pitch up.
    glm::vec2 look{0.0f};
    bool run = false;
};

/// What the player wants from the car this frame.
struct DriveIntent {
    /// -1 full reverse .. 1 full ahead.
    float throttle = 0.0f;
    /// 0..1.
    float brake = 0.0f;
    /// -1 full left .. 1 full right.
    float steer = 0.0f;
    /// 0..1: locks the rear wheels, which then slide.
    float handbrake = 0.0f;
};

/// One engine's player intents, written by its input system at the start of each frame (headless runs: by tests and
/// tools), read by the walker and the car. Game thread.
struct IntentsState {
    WalkIntent walk;
    DriveIntent drive;

    /// The current engine's.
    static IntentsState& current();
};

/// The current engine's intents (`Intents::drive().throttle`).
struct Intents {
    static WalkIntent& walk() { return IntentsState::current().walk; }
    static DriveIntent& drive() { return IntentsState::current().drive; }
};

}  // namespace hb
