/*
 * Forwards the game's ray calls to the current world; the origin and camera forms end in the Ray
 * overload, which applies queriesHitTriggers.
 */
#include "platform/physics/Physics.h"

namespace hb {

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::current();
    hit = world ? world->raycast(ray, maxDistance, queriesHitTriggers) : RaycastHit{};
    return static_cast<bool>(hit);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance) {
    // Cleared first, so a zero direction, which can't be normalized, leaves no earlier hit behind.
    hit = {};
    if (glm::dot(direction, direction) <= 0.0f) return false;
    return raycast(Ray{origin, glm::normalize(direction)}, hit, maxDistance);
}

bool Physics::raycast(const Camera& camera, const glm::vec2& viewport, RaycastHit& hit) {
    return raycast(camera.rayThroughViewport(viewport), hit);
}

}  // namespace hb
