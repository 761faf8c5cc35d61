#pragma once
#include "platform/core/EngineSystem.h"

namespace hb {

/// The headless renderer: draws nothing and touches neither GL nor SDL. Scenes keep their renderers and effects
/// (bank notes still fly, on game time), so game logic runs the same as in a window.
class NullRenderer : public EngineSystem {
public:
    /// Counts frames it was asked to draw (tests check the frame loop reaches the render phase).
    void render() override { ++frames_; }
    long framesRendered() const { return frames_; }

private:
    long frames_ = 0;
};

}  // namespace hb
