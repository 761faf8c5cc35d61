#include "platform/physics/CapsuleCollider.h"

namespace hb {

HB_REGISTER(CapsuleCollider);

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = std::abs(radius);
    s.height = glm::max(std::abs(height), 2.0f * s.radius);
    s.axis = direction >= 0 && direction <= 2 ? direction : 1;
    s.halfExtents = glm::vec3(s.radius);
    s.halfExtents[s.axis] = 0.5f * s.height;
    return s;
}

}  // namespace hb
