#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

/// A box in the world: centre, orientation and half extents, in metres.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};
};

/// The solid a collider stands for, in its object's space before the object's scale.
struct ColliderShape {
    enum class Kind { None, Box, Capsule, Cylinder };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    /// Box and cylinder: half extents (a cylinder's radius is x, its half height y).
    glm::vec3 halfExtents{0.5f};
    /// Capsule: radius, total height (caps included) and long axis (0 x, 1 y, 2 z).
    float radius = 0.5f;
    float height = 2.0f;
    int axis = 1;
};

/// A solid or trigger volume on a scene object. The physics world keeps it where its object is (position, rotation,
/// lossy scale) every fixed step; a disabled collider, or one whose object is inactive, is out of the world.
class Collider : public Component {
public:
    /// A trigger lets everything pass and reports what overlaps it to the behaviours of both objects.
    bool isTrigger = false;

    /// The shape in object space; Kind::None when it can't be made (the world then leaves the collider out).
    virtual ColliderShape shape() const = 0;

    /// The shape scaled by the object's lossy scale, still centred on the collider's own frame.
    ColliderShape scaledShape() const;
    /// The bounding box of the shape in the world, from the object's current transform.
    OrientedBox worldBox() const;
    /// Centre of the collider in world space.
    glm::vec3 worldCenter() const { return worldBox().center; }
    /// Whether a world point lies inside the volume (rays that start inside a collider pass it by).
    bool contains(const glm::vec3& worldPoint) const;

    void onDetach() override;

protected:
    template <class T>
    static void describeCollider(TypeBuilder<T>& t) {
        t.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    }

private:
    friend class PhysicsWorld;
    friend struct PhysicsBridge;
    PhysicsWorld* world_ = nullptr;
    physics_detail::Body* body_ = nullptr;
};

}  // namespace hb
