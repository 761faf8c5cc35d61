#include "platform/physics/BoxCollider.h"

namespace hb {

HB_REGISTER(BoxCollider);

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.halfExtents = 0.5f * glm::abs(size);
    return s;
}

}  // namespace hb
