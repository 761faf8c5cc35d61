/*
 * Builds the Bullet shape for an already scaled collider shape; the caller owns it, and Kind::None
 * gives null.
 */
#include "platform/physics/BulletBridge.h"

namespace hb {

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s) {
    // Bullet misbehaves on degenerate extents; a flat authored box still gets a sliver of thickness.
    const glm::vec3 half = glm::max(s.halfExtents, glm::vec3(0.001f));
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(half));
        case ColliderShape::Kind::Cylinder:
            return std::make_unique<btCylinderShape>(toBt(half));
        case ColliderShape::Kind::Capsule: {
            const float radius = glm::max(s.radius, 0.001f);
            // Bullet's capsule height counts only the stretch between the cap centres: height 1.8
            // with radius 0.3 gives 1.2, and a height below the diameter gives 0, a sphere.
            const float straight = glm::max(0.0f, s.height - 2.0f * radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
            return std::make_unique<btCapsuleShape>(radius, straight);
        }
        case ColliderShape::Kind::None:
            break;
    }
    return nullptr;
}

}  // namespace hb
