#pragma once
#include "platform/physics/Collider.h"

namespace hb {

/// A capsule: centre, radius, total height (caps included) and the axis it stands along (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
    HB_COMPONENT(CapsuleCollider)
public:
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) { edit(center_, center); }
    float radius() const { return radius_; }
    void setRadius(float radius) { edit(radius_, radius); }
    float height() const { return height_; }
    void setHeight(float height) { edit(height_, height); }
    int direction() const { return direction_; }
    void setDirection(int direction) { edit(direction_, direction); }

    static void describe(TypeBuilder<CapsuleCollider>& t);
    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace hb
