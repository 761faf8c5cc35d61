#pragma once

namespace hb {

/// The player's view settings, read by the walker's and the car's cameras each frame. Game thread.
struct PlayerView {
    /// Vertical field of view in degrees, on foot and in the car.
    static inline float footFieldOfView = 65.0f;
    static inline float carFieldOfView = 60.0f;
    /// Multiplies the chase camera's distance and height behind the car.
    static inline float chaseDistance = 1.0f;
    /// Off: the chase camera sits fixed behind the car, without lagging or looking ahead round a curve.
    static inline bool cameraMotion = true;
    /// A see-through car and figure follow the level's best run, when one is kept.
    static inline bool bestRunGhost = false;
};

}  // namespace hb
