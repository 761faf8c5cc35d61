#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace hb {

class Animator;
class Engine;

/// Moves every active, enabled Animator on after onLateFrame, by the frame's game time.
class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void lateFrame(float gameDelta) override;
    void sceneLoaded(Scene& scene) override;

private:
    Engine& engine_;
    std::vector<Animator*> animators_;
    const Scene* scene_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace hb
