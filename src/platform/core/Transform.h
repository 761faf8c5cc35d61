#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb {

class SceneObject;

/// Position, rotation and scale of a scene object, local to its parent. World values are derived through the parents.
/// Units: metres; rotations are quaternions, Euler helpers take degrees (yaw about +Y, pitch about +X, roll about +Z).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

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

private:
    SceneObject& owner_;
};

/// Quaternion from Euler degrees in the engine's convention (yaw Y, pitch X, roll Z).
glm::quat eulerDegrees(const glm::vec3& degrees);

}  // namespace hb
