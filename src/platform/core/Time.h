#pragma once
#include "platform/core/StateField.h"

namespace hb {

/// One engine's game time. Read on the game thread; the engine writes it once per frame (and per fixed step).
struct TimeState {
    /// Global scale of game time; survives scene loads. 0 freezes waits, physics and frame time.
    float scale = 1.0f;
    /// Seconds of game time since the previous frame (real frame time x scale); inside a fixed step, the step length.
    float frameTime = 0.0f;
    /// Seconds of real time since the previous frame.
    float realFrameTime = 0.0f;
    /// Seconds of game time since the engine started.
    double time = 0.0;
    /// Length of one physics step in game seconds (50 Hz).
    float fixedStep = 0.02f;
    /// Frames run since the engine started.
    long frameCount = 0;
    /// The window loop's frame-rate target; -1 means as fast as possible.
    int targetFrameRate = -1;

    /// The current engine's (the one running a frame, else the latest made).
    static TimeState& current();
};

/// The current engine's game time under the names the game uses (`Time::frameTime`).
struct Time {
    static constexpr StateField<&TimeState::scale> scale{};
    static constexpr StateField<&TimeState::frameTime> frameTime{};
    static constexpr StateField<&TimeState::realFrameTime> realFrameTime{};
    static constexpr StateField<&TimeState::time> time{};
    static constexpr StateField<&TimeState::fixedStep> fixedStep{};
    static constexpr StateField<&TimeState::frameCount> frameCount{};
    static constexpr StateField<&TimeState::targetFrameRate> targetFrameRate{};
};

}  // namespace hb
