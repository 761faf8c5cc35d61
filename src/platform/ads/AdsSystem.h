#pragma once
#include "platform/core/EngineSystem.h"

namespace hb {

/// Runs the installed ad networks in the frame loop: their clocks follow the frames' real time (loads come due,
/// videos count down, also while the game is paused) and the second network's show results are handed over here.
/// Install it right after the input system, so a close by the player reports in the same frame.
class AdsSystem : public EngineSystem {
public:
    void input(float realDelta) override;
};

}  // namespace hb
