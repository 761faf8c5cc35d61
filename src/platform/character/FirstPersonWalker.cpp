#include "platform/character/FirstPersonWalker.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/PlayerView.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Intents.h"
#include "platform/input/MouseLook.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {

HB_REGISTER(FirstPersonWalker);

namespace {
// Gap kept between the capsule and what it touches, so the next sweep doesn't start in contact.
constexpr float kSkin = 0.01f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void FirstPersonWalker::describe(TypeBuilder<FirstPersonWalker>& t) {
    t.field("walkSpeed", &FirstPersonWalker::walkSpeed)
        .field("runSpeed", &FirstPersonWalker::runSpeed)
        .field("lookSensitivity", &FirstPersonWalker::lookSensitivity)
        .field("stepHeight", &FirstPersonWalker::stepHeight)
        .field("slopeLimit", &FirstPersonWalker::slopeLimit)
        .field("gravity", &FirstPersonWalker::gravity)
        .field("fallLimit", &FirstPersonWalker::fallLimit);
}

void FirstPersonWalker::onCreate() { capsule(); }

CapsuleCollider& FirstPersonWalker::capsule() {
    if (auto* c = object().component<CapsuleCollider>()) return *c;
    auto& c = object().addComponent<CapsuleCollider>();
    c.setRadius(0.3f);
    c.setHeight(1.8f);
    c.setCenter({0.0f, 0.9f, 0.0f});
    return c;
}

Camera* FirstPersonWalker::camera() const { return object().componentInChildren<Camera>(true); }

void FirstPersonWalker::readLook() {
    const glm::vec3 f = transform().forward();
    yaw_ = glm::degrees(std::atan2(f.x, f.z));
    if (Camera* cam = camera(); cam && &cam->object() != &object()) {
        const glm::vec3 cf = cam->transform().localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        pitch_ = glm::degrees(std::asin(glm::clamp(-cf.y, -1.0f, 1.0f)));
    }
}

void FirstPersonWalker::applyLook() {
    transform().setRotation(glm::angleAxis(glm::radians(yaw_), kUp));
    if (Camera* cam = camera(); cam && &cam->object() != &object())
        cam->transform().setLocalRotation(glm::angleAxis(glm::radians(pitch_), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void FirstPersonWalker::setLook(float yawDegrees, float pitchDegrees) {
    yaw_ = yawDegrees;
    pitch_ = glm::clamp(pitchDegrees, -89.0f, 89.0f);
    applyLook();
}

void FirstPersonWalker::lookAt(const glm::vec3& point) {
    Camera* cam = camera();
    // The eye may sit off the body's axis: turning moves it, so settle in a few rounds.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 eye = cam ? cam->transform().position() : transform().position();
        const glm::vec3 d = point - eye;
        const float len = glm::length(d);
        if (len < 1e-5f) return;
        const float yaw = std::abs(d.x) + std::abs(d.z) > 1e-6f ? glm::degrees(std::atan2(d.x, d.z)) : yaw_;
        setLook(yaw, glm::degrees(std::asin(glm::clamp(-d.y / len, -1.0f, 1.0f))));
    }
}

void FirstPersonWalker::onFrame() {
    // The player's field of view, also when he changes it in the pause menu.
    if (Camera* cam = camera()) cam->fieldOfView = PlayerView::footFieldOfView;
    // The mouse looks while we are the player on screen; asked again each frame, so it stops when we do.
    if (onScreen()) MouseLook::wanted = true;
    // A paused game doesn't turn the player.
    if (Time::scale == 0.0f) return;
    const glm::vec2 look = Intents::walk().look;
    if ((look.x == 0.0f && look.y == 0.0f) || !onScreen()) return;
    readLook();
    // Screen right is forward x up; a positive yaw turns the other way.
    setLook(yaw_ - look.x * lookSensitivity, pitch_ - look.y * lookSensitivity);
}

bool FirstPersonWalker::onScreen() const {
    Camera* own = camera();
    return !own || own == Camera::main();
}

void FirstPersonWalker::teleport(const glm::vec3& feet) {
    transform().setPosition(feet);
    verticalSpeed_ = 0.0f;
    grounded_ = false;
}

glm::vec3 FirstPersonWalker::slide(PhysicsWorld& world, glm::vec3 center, glm::vec3 motion, bool horizontalOnly) {
    CapsuleCollider& cap = capsule();
    const ColliderShape s = cap.scaledShape();
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(motion);
        if (len < 1e-5f) break;
        const glm::vec3 dir = motion / len;
        const SweepHit hit = world.sweepCapsule(s.radius, s.height, center, center + motion, &cap);
        if (!hit) {
            center += motion;
            break;
        }
        const float travel = glm::max(0.0f, hit.fraction * len - kSkin);
        center += dir * travel;
        glm::vec3 n = hit.normal;
        if (horizontalOnly) {
            n.y = 0.0f;
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
        }
        motion = dir * (len - travel);
        motion -= n * glm::dot(motion, n);
        if (horizontalOnly) motion.y = 0.0f;
    }
    return center;
}

bool FirstPersonWalker::onStepEdge(PhysicsWorld& world, const SweepHit& hit, float feetY, float minWalkableY) {
    // The round foot meets a step's edge at a slant; what counts is the face just past the edge.
    glm::vec3 inward(-hit.normal.x, 0.0f, -hit.normal.z);
    if (glm::length(inward) < 1e-4f || hit.point.y - feetY > stepHeight + kSkin) return false;
    inward = glm::normalize(inward);
    const Ray probe{hit.point + inward * 0.02f + kUp * 0.05f, -kUp};
    const RaycastHit top = world.raycast(probe, 0.1f, false, &capsule());
    return top && top.normal.y >= minWalkableY;
}

bool FirstPersonWalker::stillAtRest(PhysicsWorld& world, float step, const glm::vec3& center,
                                    const glm::vec3& horizontal) {
    if (!rest_ || !grounded_ || verticalSpeed_ != 0.0f || horizontal != glm::vec3(0.0f)) return false;
    const Rest& r = *rest_;
    if (r.moves != transform().changeCount() || r.edits != capsule().editCount() || r.step != step ||
        r.stepHeight != stepHeight || r.slopeLimit != slopeLimit || r.gravity != gravity)
        return false;
    // What the step's queries reach: the capsule, a step's height below it, and Bullet's contact margin.
    const ColliderShape s = capsule().scaledShape();
    const glm::vec3 margin(0.1f);
    const glm::vec3 half(s.radius, 0.5f * s.height, s.radius);
    return world.stillWithin(center - half - glm::vec3(0.0f, stepHeight, 0.0f) - margin, center + half + margin,
                             r.worldMark);
}

void FirstPersonWalker::beforeStep(PhysicsWorld& world, float step) {
    CapsuleCollider& cap = capsule();
    if (!enabled || !cap.isActiveAndEnabled()) {
        rest_.reset();
        return;
    }
    const ColliderShape s = cap.scaledShape();
    const glm::vec3 feet = transform().position();
    const glm::vec3 offset = cap.worldCenter() - feet;
    glm::vec3 center = feet + offset;

    // The walking controls steer only the player whose camera is on screen (not while the car is driven).
    glm::vec2 move = onScreen() ? Intents::walk().move : glm::vec2(0.0f);
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    const float speed = Intents::walk().run ? runSpeed : walkSpeed;
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 flatForward(forward.x, 0.0f, forward.z);
    flatForward = glm::length(flatForward) > 1e-4f ? glm::normalize(flatForward) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 right = glm::cross(flatForward, kUp);
    const glm::vec3 horizontal = (flatForward * move.y + right * move.x) * speed * step;

    // Standing still where nothing changed: this step would find the same floor and stay put.
    const std::uint64_t worldMark = world.changeMark();
    if (stillAtRest(world, step, center, horizontal)) {
        rest_->worldMark = worldMark;
        return;
    }
    rest_.reset();

    // Something closed in on us (a door swung shut): step out of it first.
    glm::vec3 push = world.penetration(cap);
    if (glm::length(push) > 0.3f) push = glm::normalize(push) * 0.3f;
    center += push;

    if (!grounded_) verticalSpeed_ -= gravity * step;
    const float fall = glm::max(0.0f, -verticalSpeed_ * step);
    const float minWalkableY = std::cos(glm::radians(slopeLimit));

    // Up by a step, across, then down: low ledges and stairs are climbed, walls are slid along.
    float raise = 0.0f;
    if (grounded_ && glm::length(horizontal) > 0.0f) {
        const SweepHit up = world.sweepCapsule(s.radius, s.height, center, center + kUp * stepHeight, &cap);
        raise = up ? glm::max(0.0f, up.fraction * stepHeight - kSkin) : stepHeight;
    }
    const glm::vec3 start = center;
    glm::vec3 p = slide(world, center + kUp * raise, horizontal, true);
    if (raise > 0.0f) {
        // Lifted, the head may catch a lintel that the unlifted walk passes under: take whichever gets further.
        const glm::vec3 flat = slide(world, center, horizontal, true);
        const auto progress = [&](const glm::vec3& q) { return glm::length(glm::vec2(q.x - center.x, q.z - center.z)); };
        if (progress(flat) > progress(p) + 1e-4f) {
            p = flat;
            raise = 0.0f;
        }
    }
    const float down = raise + fall + (grounded_ ? stepHeight : 0.0f);
    const SweepHit ground = world.sweepCapsule(s.radius, s.height, p, p - kUp * down, &cap);
    if (ground && (ground.normal.y >= minWalkableY || onStepEdge(world, ground, feet.y, minWalkableY))) {
        p.y -= glm::max(0.0f, ground.fraction * down - kSkin);
        grounded_ = true;
        verticalSpeed_ = 0.0f;
    } else if (ground) {
        // Too steep to stand on: it is a wall to walk into, and we slide down its face.
        if (raise > 0.0f) p = slide(world, start, horizontal, true);
        p = slide(world, p, -kUp * fall, false);
        grounded_ = false;
    } else {
        // Nothing within a step below: off a ledge, and falling from here.
        p.y -= raise + fall;
        grounded_ = false;
    }
    if (grounded_) footing_ = p - offset;
    else if (footing_ && p.y - offset.y < footing_->y - fallLimit) {
        teleport(*footing_);
        return;
    }
    const std::uint64_t movesBefore = transform().changeCount();
    transform().setPosition(p - offset);
    if (grounded_ && verticalSpeed_ == 0.0f && push == glm::vec3(0.0f) && horizontal == glm::vec3(0.0f) &&
        transform().changeCount() == movesBefore)
        rest_ = Rest{worldMark, movesBefore, cap.editCount(), step, stepHeight, slopeLimit, gravity};
}

}  // namespace hb
