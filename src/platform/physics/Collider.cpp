/*
 * Derives the scaled solid, its oriented box and the inside test from a collider's object-space
 * shape. The box and the inside test both start from scaledShape(), so they agree on size and
 * centre, and each call reads the transform afresh.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {

ColliderShape Collider::scaledShape() const {
    ColliderShape s = shape();
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    // The signed scale mirrors an off-centre shape along with its object; sizes take the absolute
    // scale.
    s.center *= transform().lossyScale();
    s.halfExtents *= scale;
    if (s.kind == ColliderShape::Kind::Capsule) {
        const int a = s.axis;
        // Round caps can't stretch unevenly, so the larger cross scale wins: radius 0.5, height 2
        // along y and scale (2, 1, 3) give radius 1.5, and the height rises from 2 to 3.
        const float across = glm::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
        s.radius *= across;
        s.height *= scale[a];
        s.height = glm::max(s.height, 2.0f * s.radius);
        s.halfExtents = glm::vec3(s.radius);
        s.halfExtents[a] = 0.5f * s.height;
    }
    return s;
}

OrientedBox Collider::worldBox() const {
    const ColliderShape s = scaledShape();
    OrientedBox box;
    box.rotation = transform().rotation();
    box.center = transform().position() + box.rotation * s.center;
    box.halfExtents = s.halfExtents;
    return box;
}

bool Collider::contains(const glm::vec3& worldPoint) const {
    const ColliderShape s = scaledShape();
    const glm::quat rotation = transform().rotation();
    const glm::vec3 local = glm::inverse(rotation) * (worldPoint - (transform().position() + rotation * s.center));
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return glm::all(glm::lessThanEqual(glm::abs(local), s.halfExtents));
        case ColliderShape::Kind::Cylinder:
            return std::abs(local.y) <= s.halfExtents.y &&
                   local.x * local.x + local.z * local.z <= s.halfExtents.x * s.halfExtents.x;
        case ColliderShape::Kind::Capsule: {
            // Half the segment between the cap centres: height 1.8 and radius 0.3 give 0.6.
            const float half = glm::max(0.0f, 0.5f * s.height - s.radius);
            glm::vec3 nearest(0.0f);
            nearest[s.axis] = glm::clamp(local[s.axis], -half, half);
            const glm::vec3 d = local - nearest;
            return glm::dot(d, d) <= s.radius * s.radius;
        }
        case ColliderShape::Kind::None:
            break;
    }
    return false;
}

void Collider::onDetach() {
    // Null until a world's scan has picked the collider up.
    if (world_) world_->detach(*this);
}

}  // namespace hb
