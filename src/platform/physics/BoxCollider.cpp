/*
 * Registers the box collider, its editable fields and the shape it gives to physics.
 */
#include "platform/physics/BoxCollider.h"

namespace hb {

HB_REGISTER(BoxCollider);

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    editable(t, "center", &BoxCollider::center, &BoxCollider::setCenter);
    editable(t, "size", &BoxCollider::size, &BoxCollider::setSize);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    // Negative sizes count as positive: (-2, 1, 4) gives (1, 0.5, 2).
    s.halfExtents = 0.5f * glm::abs(size_);
    return s;
}

}  // namespace hb
