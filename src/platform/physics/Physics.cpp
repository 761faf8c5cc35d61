#include "platform/physics/Physics.h"

namespace hb {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    PhysicsWorld* world = PhysicsWorld::current();
    hit = world ? world->raycast(ray, maxDistance, queriesHitTriggers) : RaycastHit{};
    return static_cast<bool>(hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance) {
    hit = {};
    if (glm::dot(direction, direction) <= 0.0f) return false;
    return Raycast(Ray{origin, glm::normalize(direction)}, hit, maxDistance);
}

bool Physics::Raycast(const Camera& camera, const glm::vec2& viewport, RaycastHit& hit) {
    return Raycast(camera.ViewportPointToRay(viewport), hit);
}

}  // namespace hb
