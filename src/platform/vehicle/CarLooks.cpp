/*
 * Turns the CarController's state into visible motion and light. onStart records the body's rest
 * rotation and the lamps' own colours. Each late frame then copies the wheel poses, derives the
 * lean from changes in speed and yaw since the last frame, and sets the lamps. Without a
 * controller on the same object, wheels and body stay as they are and the lamps idle.
 */
#include "platform/vehicle/CarLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"

namespace hb {

HB_REGISTER(CarLooks);

namespace {
constexpr float kGravity = 9.81f;
constexpr float kLeanEase = 6.0f;  // per second: the body settles into its lean over a few tenths of a second

// Radians from +z towards +x, jumping by a full turn at ±pi.
float yawOf(const Transform& t) {
    const glm::vec3 f = t.forward();
    return std::atan2(f.x, f.z);
}
}  // namespace

void CarLooks::describe(TypeBuilder<CarLooks>& t) {
    t.field("wheels", &CarLooks::wheels)
        .field("body", &CarLooks::body)
        .field("brakeLights", &CarLooks::brakeLights)
        .field("rollPerG", &CarLooks::rollPerG)
        .field("pitchPerG", &CarLooks::pitchPerG)
        .field("maxLean", &CarLooks::maxLean)
        .field("idleLightGlow", &CarLooks::idleLightGlow)
        .field("brakeLightColor", &CarLooks::brakeLightColor);
}

void CarLooks::onStart() {
    if (SceneObject* b = body.get()) bodyRest_ = b->transform.localRotation();
    // Adds one entry even for a missing lamp or renderer, so indices match brakeLights.
    for (const ObjectRef& r : brakeLights) {
        const auto* m = r.get() ? r.get()->component<MeshRenderer>() : nullptr;
        tailColors_.push_back(m ? m->color : brakeLightColor);
    }
    light();
}

void CarLooks::onLateFrame() {
    poseWheels();
    const float dt = Time::frameTime;
    // lean divides by dt, so a frame without game time must skip it.
    if (dt > 0.0f) lean(dt);
    light();
}

void CarLooks::poseWheels() {
    const auto* car = object().component<CarController>();
    if (!car) return;
    // Before the first physics step wheelCount is 0, so the wheels keep their scene pose.
    const int n = std::min<int>(car->wheelCount(), static_cast<int>(wheels.size()));
    for (int i = 0; i < n; ++i) {
        SceneObject* w = wheels[static_cast<std::size_t>(i)].get();
        if (!w) continue;
        const WheelPose pose = car->wheelPose(i);
        w->transform.setLocalPosition(pose.position);
        w->transform.setLocalRotation(pose.rotation);
    }
}

void CarLooks::lean(float dt) {
    const auto* car = object().component<CarController>();
    SceneObject* b = body.get();
    if (!car || !b) return;
    const float speed = car->forwardSpeed();
    const float yaw = yawOf(transform());
    // The first call only sets the baseline: both differences come out 0, with no false jolt.
    if (!measured_) {
        lastSpeed_ = speed;
        lastYaw_ = yaw;
        measured_ = true;
    }
    // remainder takes the short way round: from 3.1 to -3.1 is +0.08 rad, not -6.2.
    const float yawRate = std::remainder(yaw - lastYaw_, 2.0f * glm::pi<float>()) / dt;
    const float ahead = (speed - lastSpeed_) / dt;
    lastSpeed_ = speed;
    lastYaw_ = yaw;
    // Pulled towards the inside of a curve, the body rolls out of it; slowing, the nose dips.
    const float wantRoll = std::clamp(speed * yawRate / kGravity * rollPerG, -maxLean, maxLean);
    // Braking at 9.81 m/s² with pitchPerG 4 asks for 4 degrees.
    const float wantPitch = std::clamp(-ahead / kGravity * pitchPerG, -maxLean, maxLean);
    // The exponential keeps the easing alike at any frame rate; at 1/60 s, k is about 0.095.
    const float k = 1.0f - std::exp(-kLeanEase * dt);
    roll_ += (wantRoll - roll_) * k;
    pitch_ += (wantPitch - pitch_) * k;
    // Built from the rest rotation each frame, so leans never accumulate.
    b->transform.setLocalRotation(bodyRest_ * glm::angleAxis(glm::radians(pitch_), glm::vec3(1.0f, 0.0f, 0.0f)) *
                                  glm::angleAxis(glm::radians(roll_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void CarLooks::light() {
    const auto* car = object().component<CarController>();
    const bool braking = car && car->braking();
    for (std::size_t i = 0; i < brakeLights.size() && i < tailColors_.size(); ++i)
        if (SceneObject* o = brakeLights[i].get())
            if (auto* m = o->component<MeshRenderer>()) {
                m->glow = braking ? 1.0f : idleLightGlow;
                m->color = braking ? brakeLightColor : tailColors_[i];
            }
}

}  // namespace hb
