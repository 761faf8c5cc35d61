#pragma once
#include "platform/physics/Collider.h"

namespace hb {

/// A box: centre and size in the object's space (metres, before the object's scale).
class BoxCollider final : public Collider {
    HB_COMPONENT(BoxCollider)
public:
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) { edit(center_, center); }
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size) { edit(size_, size); }

    static void describe(TypeBuilder<BoxCollider>& t);
    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace hb
