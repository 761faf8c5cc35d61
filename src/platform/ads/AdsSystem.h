#pragma once
#include "platform/core/EngineSystem.h"

namespace hb {

/// Runs the installed ad networks in the frame loop: their clocks follow the frames' real time (loads come due,
/// videos count down, also while the game is paused) and the second network's show results are handed over here.
/// Install it right after the input system, so a close by the player reports in the same frame.
class AdsSystem : public EngineSystem {
public:
    void input(float realDelta) override;
    void lateFrame(float gameDelta) override;

    /// In lock step (a replay, recorded or played), the first network's events raised in a frame are handled within
    /// it, after its clock advanced and again at the frame's end, so its thread's timing decides nothing.
    static inline bool lockStep = false;
    /// Frames whose clocks have advanced; a replay tells a press before this frame's advance from one after it.
    static inline long advances = 0;
};

}  // namespace hb
