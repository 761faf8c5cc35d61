#pragma once
#include <glm/vec3.hpp>

#include "platform/input/Intents.h"

namespace hb {

class CarController;
class Collider;

/// The autopilot's driver: steers a car at a zone, slows so it can stop in it, brakes to a standstill once the car's
/// middle is well inside, and backs up when it has gone past. Reads the car and the zone, writes nothing itself.
struct CarDriver {
    static constexpr float kCruise = 12.0f;   // m/s on the open road
    static constexpr float kDecel = 2.5f;     // m/s^2 planned braking, well under what the brakes give
    static constexpr float kFullLock = 0.6f;  // rad off the nose for full steer
    static constexpr float kMargin = 0.8f;    // m the car's middle keeps inside the zone's edges

    /// This frame's drive intent towards the middle of `zone` for the car as it stands.
    static DriveIntent steer(const CarController& car, const Collider& zone);
    /// Whether the car's middle is inside the zone, `kMargin` in from its edges (heights are ignored).
    static bool inside(const glm::vec3& carPosition, const Collider& zone);
    /// Whether the car stands still inside the zone.
    static bool parked(const CarController& car, const Collider& zone);
};

}  // namespace hb
