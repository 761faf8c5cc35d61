#pragma once
#include <cstdint>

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
/// lossy scale) every fixed step; a disabled collider, or one whose object is inactive, is out of the world. Its shape
/// and trigger flag change only through setters, which count the edit, so the world re-reads them only then.
class Collider : public Component {
public:
    /// A trigger lets everything pass and reports what overlaps it to the behaviours of both objects.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { edit(isTrigger_, trigger); }

    /// Grows with every edit of the shape or the trigger flag (writes of the value already there don't count).
    std::uint64_t editCount() const { return edits_; }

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
    template <class V>
    void edit(V& field, const V& value) {
        if (field == value) return;
        field = value;
        ++edits_;
    }
    /// The field table's entry for a setter-guarded value: `get` reads it, `set` writes it.
    template <class V, class T>
    static void editable(TypeBuilder<T>& t, const char* name, V (T::*get)() const, void (T::*set)(V)) {
        t.template property<V>(
            name, [get](const T& c) { return (c.*get)(); }, [set](T& c, const V& v) { (c.*set)(v); });
    }
    template <class T>
    static void describeCollider(TypeBuilder<T>& t) {
        editable<bool, T>(t, "isTrigger", &T::isTrigger, &T::setTrigger);
    }

private:
    bool isTrigger_ = false;
    std::uint64_t edits_ = 0;
    friend class PhysicsWorld;
    friend struct PhysicsBridge;
    PhysicsWorld* world_ = nullptr;
    physics_detail::Body* body_ = nullptr;
};

}  // namespace hb
