#pragma once

namespace hb {

class PhysicsWorld;

/// A component that moves with the physics steps (the walker, the car). The world calls it every fixed step while its
/// object is active; a disabled driver holds still by its own rules.
class PhysicsDriver {
public:
    virtual ~PhysicsDriver() = default;
    /// Before the world steps: move kinematic bodies, apply forces. `step` in game seconds.
    virtual void beforeStep(PhysicsWorld& world, float step) = 0;
    /// After the world stepped: copy simulated poses back to the scene.
    virtual void afterStep(PhysicsWorld& world) { (void)world; }
};

}  // namespace hb
