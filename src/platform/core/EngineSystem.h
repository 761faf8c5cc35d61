#pragma once
#include <stdexcept>

#include "platform/core/EngineContext.h"

namespace hb {

class Scene;

/// A service plugged into the frame loop (physics, navigation, UI input, rendering, audio). Each hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Input and UI presses; button handlers run here, between frames. `realDelta` in real seconds.
    virtual void input(float realDelta) { (void)realDelta; }
    /// One physics step of `step` game seconds, with trigger reports.
    virtual void fixedStep(float step) { (void)step; }
    /// After onLateFrame: things that follow the final transforms (animation poses, cameras, audio listener).
    virtual void lateFrame(float gameDelta) { (void)gameDelta; }
    /// Draws the frame.
    virtual void render() {}
    /// A new scene's objects exist and are awake (navmesh builds, colliders register).
    virtual void sceneLoaded(Scene& scene) { (void)scene; }
    /// The scene is about to go (survivors are already handed over).
    virtual void sceneUnloading(Scene& scene) { (void)scene; }

protected:
    /// The state of the engine this system was added to; the engine hands it over as the system joins.
    EngineContext& context() const {
        if (!context_) throw std::logic_error("the system has not been added to an engine");
        return *context_;
    }

private:
    friend class Engine;
    EngineContext* context_ = nullptr;
};

}  // namespace hb
