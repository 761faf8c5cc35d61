#pragma once
#include "platform/physics/Collider.h"

namespace hb {

/// A box: centre and size in the object's space (metres, before the object's scale).
class BoxCollider : public Collider {
    HB_COMPONENT(BoxCollider)
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    static void describe(TypeBuilder<BoxCollider>& t);
    ColliderShape shape() const override;
};

}  // namespace hb
