#pragma once

namespace hb {

/// Game time. All values are read on the game thread; the engine writes them once per frame (and per fixed step).
struct Time {
    /// Global scale of game time; survives scene loads. 0 freezes waits, physics and frame time.
    static inline float scale = 1.0f;
    /// Seconds of game time since the previous frame (real frame time x scale); inside a fixed step, the step length.
    static inline float frameTime = 0.0f;
    /// Seconds of real time since the previous frame.
    static inline float realFrameTime = 0.0f;
    /// Seconds of game time since the engine started.
    static inline double time = 0.0;
    /// Length of one physics step in game seconds (50 Hz).
    static inline float fixedStep = 0.02f;
    /// Frames run since the engine started.
    static inline long frameCount = 0;
    /// The window loop's frame-rate target; -1 means as fast as possible.
    static inline int targetFrameRate = -1;
};

}  // namespace hb
