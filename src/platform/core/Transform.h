#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb {

class SceneObject;

/// Position, rotation and scale of a scene object, local to its parent. World values are derived through the parents.
/// Units: metres; rotations are quaternions, Euler helpers take degrees (yaw about +Y, pitch about +X, roll about +Z).
/// Every write goes through a setter, so the change count below can be trusted.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return position_; }
    void setLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return rotation_; }
    void setLocalRotation(const glm::quat& rotation);
    const glm::vec3& localScale() const { return scale_; }
    void setLocalScale(const glm::vec3& scale);

    /// World-space position.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    /// World-space rotation.
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    /// Local rotation from Euler angles in degrees (applied Y, then X, then Z, as a camera turns).
    void setLocalEulerDegrees(const glm::vec3& degrees);
    glm::vec3 localEulerDegrees() const;

    /// Unit axes in world space; forward is +Z. The world is right-handed, so right (what a camera shows on the right
    /// of the screen) is local -X.
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    /// Turns the object so its forward axis points at a world point, keeping `upHint` up where it can.
    void lookAt(const glm::vec3& target, const glm::vec3& upHint = {0.0f, 1.0f, 0.0f});

    glm::mat4 localMatrix() const;
    /// Local to world, including every parent.
    glm::mat4 worldMatrix() const;
    /// World-space scale (the product of the scales up the tree; rotation of parents ignored).
    glm::vec3 lossyScale() const;

    SceneObject& owner() const { return owner_; }

    /// Grows whenever the object's place in the world may have changed: a write to its transform or a parent's, a new
    /// parent, an activation or a destruction up the tree. Whoever mirrors the object (the physics world) and finds the count as it
    /// left it knows nothing moved. Writes of the value already there don't count.
    std::uint64_t changeCount() const { return changes_; }
    /// Counts a change for this object and every object under it.
    void markChanged();

private:
    SceneObject& owner_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    std::uint64_t changes_ = 0;
    // World values kept from the last time they were asked for, good while the change count stands still.
    mutable std::uint64_t worldMatrixAt_ = ~std::uint64_t(0);
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable std::uint64_t worldRotationAt_ = ~std::uint64_t(0);
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Quaternion from Euler degrees in the engine's convention (yaw Y, pitch X, roll Z).
glm::quat eulerDegrees(const glm::vec3& degrees);

}  // namespace hb
