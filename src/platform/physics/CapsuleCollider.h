#pragma once
#include "platform/physics/Collider.h"

namespace hb {

/// A capsule: centre, radius, total height (caps included) and the axis it stands along (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
    HB_COMPONENT(CapsuleCollider)
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void describe(TypeBuilder<CapsuleCollider>& t);
    ColliderShape shape() const override;
};

}  // namespace hb
