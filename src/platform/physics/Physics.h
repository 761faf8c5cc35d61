#pragma once
#include <glm/glm.hpp>

#include "platform/core/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace hb {

/// The game's physics calls, on the current engine's world. Without a world every ray misses.
struct Physics {
    /// Whether rays hit trigger volumes when the call doesn't say (the game's default: they do).
    static inline bool queriesHitTriggers = true;

    /// Casts a ray (no length limit by default); fills `hit` (the empty record on a miss) and returns whether it hit.
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = PhysicsWorld::kUnlimited);
    /// Casts from `origin` along `direction` (any length, not zero) up to `maxDistance` metres.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = PhysicsWorld::kUnlimited);
    /// Casts through a viewport point of the camera ((0.5, 0.5): the centre of the screen), no length limit.
    static bool raycast(const Camera& camera, const glm::vec2& viewport, RaycastHit& hit);
};

}  // namespace hb
