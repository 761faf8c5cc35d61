/*
 * Registers the capsule collider and turns its raw fields into a valid shape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace hb {

HB_REGISTER(CapsuleCollider);

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    editable(t, "center", &CapsuleCollider::center, &CapsuleCollider::setCenter);
    editable(t, "radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    editable(t, "height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    editable(t, "direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = std::abs(radius_);
    // Never shorter than its two caps: radius 0.5 with height 0.6 gives 1, a sphere.
    s.height = glm::max(std::abs(height_), 2.0f * s.radius);
    // The axis indexes halfExtents below, so anything outside 0..2 falls back to y.
    s.axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    s.halfExtents = glm::vec3(s.radius);
    s.halfExtents[s.axis] = 0.5f * s.height;
    return s;
}

}  // namespace hb
