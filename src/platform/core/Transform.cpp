/*
 * Keeps a scene object's local position, rotation and scale, and derives world values by walking
 * up the parents. A setter that really changes a value calls markChanged, which raises the count
 * of the object and its whole subtree. worldMatrix and rotation store their last result with the
 * count it was made at and recompute when the two differ. Code that changes a parent link must
 * therefore call markChanged too, or the stored values go stale.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace hb {

// The rightmost factor acts on a vector first: roll, then pitch, then yaw. localEulerDegrees takes
// this exact order apart, so the two must change together.
glm::quat eulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

namespace {
const Transform* parentOf(const Transform& t) {
    const SceneObject* p = t.owner().parent();
    return p ? &p->transform : nullptr;
}
}  // namespace

void Transform::markChanged() {
    // Each transform checks its stored values against its own count alone, so a change has to be
    // pushed down to every descendant.
    changes_++;
    for (SceneObject* c : owner_.children()) c->transform.markChanged();
}

void Transform::setLocalPosition(const glm::vec3& position) {
    if (position == position_) return;
    position_ = position;
    markChanged();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    if (rotation == rotation_) return;
    rotation_ = rotation;
    markChanged();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    if (scale == scale_) return;
    scale_ = scale;
    markChanged();
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
    m *= glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

glm::mat4 Transform::worldMatrix() const {
    // The stored count starts at the largest 64-bit value and changes_ at 0, so the first read
    // computes.
    if (worldMatrixAt_ != changes_) {
        const Transform* p = parentOf(*this);
        worldMatrix_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        worldMatrixAt_ = changes_;
    }
    return worldMatrix_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parentOf(*this);
    return p ? glm::vec3(p->worldMatrix() * glm::vec4(position_, 1.0f)) : position_;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parentOf(*this);
    // Needs a parent matrix that can be inverted, so no scale up the tree may be zero on an axis.
    setLocalPosition(p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
    if (worldRotationAt_ != changes_) {
        const Transform* p = parentOf(*this);
        worldRotation_ = p ? p->rotation() * rotation_ : rotation_;
        worldRotationAt_ = changes_;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parentOf(*this);
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setLocalEulerDegrees(const glm::vec3& degrees) { setLocalRotation(eulerDegrees(degrees)); }

glm::vec3 Transform::localEulerDegrees() const {
    // Inverse of yaw * pitch * roll, from the rotated forward and up axes.
    const glm::vec3 f = rotation_ * glm::vec3(0, 0, 1);
    const glm::vec3 u = rotation_ * glm::vec3(0, 1, 0);
    // Roll leaves the forward axis alone, so f yields pitch and yaw: a pitch of 30 degrees gives
    // f.y = -0.5, and asin(0.5) is 30 again. The clamp stops rounding just past 1 from turning
    // into NaN.
    const float pitch = std::asin(glm::clamp(-f.y, -1.0f, 1.0f));
    const float yaw = std::atan2(f.x, f.z);
    const glm::quat noRoll = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    const glm::vec3 u0 = noRoll * glm::vec3(0, 1, 0);
    const glm::vec3 r0 = noRoll * glm::vec3(1, 0, 0);
    const float roll = std::atan2(-glm::dot(u, r0), glm::dot(u, u0));
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::vec3 Transform::forward() const { return glm::normalize(rotation() * glm::vec3(0, 0, 1)); }
glm::vec3 Transform::right() const { return glm::normalize(rotation() * glm::vec3(-1, 0, 0)); }
glm::vec3 Transform::up() const { return glm::normalize(rotation() * glm::vec3(0, 1, 0)); }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& upHint) {
    const glm::vec3 dir = target - position();
    // Closer than a millionth of a metre there is no usable direction, so the rotation stays as it
    // was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 up = upHint;
    // A hint within about 0.8 degrees of the view line gives a cross product near zero, so another
    // axis replaces it: Y, or Z when looking almost straight up or down.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    // This is the local +X axis, the opposite of what right() returns.
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(*this);
    return p ? p->lossyScale() * scale_ : scale_;
}

}  // namespace hb
