#include "platform/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/PlayerView.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace hb {

HB_REGISTER(CarCamera);

namespace {
constexpr float kMotionEase = 4.0f;  // per second: the look-ahead follows the car's turning without jitter
constexpr float kWallMargin = 0.3f;  // m kept between the camera and a wall, more than its near plane

glm::vec3 flatForward(const SceneObject& o) {
    glm::vec3 f = o.transform.forward();
    f.y = 0.0f;
    return glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
}

float yawOf(const glm::vec3& flat) { return std::atan2(flat.x, flat.z); }

/// Eased at both ends: the swing starts and stops gently.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

void CarCamera::describe(TypeBuilder<CarCamera>& t) {
    t.field("target", &CarCamera::target)
        .field("distance", &CarCamera::distance)
        .field("height", &CarCamera::height)
        .field("smoothing", &CarCamera::smoothing)
        .field("lookHeight", &CarCamera::lookHeight)
        .field("maxLag", &CarCamera::maxLag)
        .field("lookAhead", &CarCamera::lookAhead)
        .field("maxLookAhead", &CarCamera::maxLookAhead)
        .field("lookBackAfter", &CarCamera::lookBackAfter)
        .field("lookBackSpeed", &CarCamera::lookBackSpeed)
        .field("swingTime", &CarCamera::swingTime);
}

float CarCamera::lookingBack() const { return smooth(swing_); }

glm::vec3 CarCamera::viewHeading(const SceneObject& car) const {
    // Always round the same side, so the swing back retraces the swing out.
    const float turn = glm::pi<float>() * lookingBack();
    const glm::vec3 f = flatForward(car);
    const float c = std::cos(turn), s = std::sin(turn);
    return {f.x * c + f.z * s, 0.0f, -f.x * s + f.z * c};
}

glm::vec3 CarCamera::restingPlace(const SceneObject& car) const {
    const float share = PlayerView::chaseDistance;
    return car.transform.position() - viewHeading(car) * distance * share + glm::vec3(0.0f, height * share, 0.0f);
}

void CarCamera::swing(float dt) {
    reversing_ = speed_ < -lookBackSpeed ? reversing_ + dt : 0.0f;
    if (reversing_ >= lookBackAfter) lookBack_ = true;
    if (speed_ > lookBackSpeed) lookBack_ = false;
    const float step = swingTime > 0.0f ? dt / swingTime : 1.0f;
    swing_ = std::clamp(swing_ + (lookBack_ ? step : -step), 0.0f, 1.0f);
}

glm::vec3 CarCamera::restingPlace() const {
    const SceneObject* car = target.get();
    return car ? restingPlace(*car) : transform().position();
}

glm::vec3 CarCamera::lookPoint(const SceneObject& car) const {
    // Where the car will be in `lookAhead` seconds if it keeps its speed and its turning: half the turn gives the
    // chord's direction.
    const float reach = std::min(maxLookAhead, std::abs(speed_) * lookAhead);
    const float chord = yawOf(flatForward(car)) + 0.5f * yawRate_ * lookAhead;
    const glm::vec3 ahead(std::sin(chord), 0.0f, std::cos(chord));
    return car.transform.position() + glm::vec3(0.0f, lookHeight, 0.0f) + ahead * reach * (speed_ < 0.0f ? -1.0f : 1.0f);
}

glm::vec3 CarCamera::clearOf(const SceneObject& car, const glm::vec3& place) const {
    PhysicsWorld* world = PhysicsWorld::current();
    // From the car's roof, which the ray starts inside and so passes by.
    const glm::vec3 from = car.transform.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 way = place - from;
    const float reach = glm::length(way);
    if (!world || reach < 1e-3f) return place;
    const glm::vec3 dir = way / reach;
    const RaycastHit hit = world->raycast(Ray{from, dir}, reach + kWallMargin, false);
    if (!hit) return place;
    return from + dir * std::max(0.0f, hit.distance - kWallMargin);
}

void CarCamera::snap() {
    SceneObject* car = target.get();
    if (!car) return;
    // Straight behind: without the camera's motion there is no swing, and a jump ends one.
    reversing_ = swing_ = 0.0f;
    lookBack_ = false;
    place_ = restingPlace(*car);
    lastTarget_ = car->transform.position();
    lastYaw_ = yawOf(flatForward(*car));
    yawRate_ = speed_ = 0.0f;
    transform().setPosition(clearOf(*car, place_));
    transform().lookAt(car->transform.position() + glm::vec3(0.0f, lookHeight, 0.0f));
    placed_ = true;
}

void CarCamera::onLateFrame() {
    // The player's field of view, also when he changes it in the pause menu.
    if (auto* cam = object().component<Camera>()) cam->fieldOfView = PlayerView::carFieldOfView;
    SceneObject* car = target.get();
    if (!car) return;
    if (!placed_ || smoothing <= 0.0f || !PlayerView::cameraMotion) {
        snap();
        return;
    }
    const float dt = Time::frameTime;
    if (dt <= 0.0f) {
        // Paused: hold still in the world even if the parent was moved.
        transform().setPosition(place_);
        return;
    }
    const glm::vec3 at = car->transform.position();
    const glm::vec3 forward = flatForward(*car);
    const float yaw = yawOf(forward);
    const glm::vec3 moved = at - lastTarget_;
    const float m = 1.0f - std::exp(-kMotionEase * dt);
    yawRate_ += (std::remainder(yaw - lastYaw_, 2.0f * glm::pi<float>()) / dt - yawRate_) * m;
    speed_ += (glm::dot(moved, forward) / dt - speed_) * m;
    lastTarget_ = at;
    lastYaw_ = yaw;
    swing(dt);

    // Frame-rate independent easing, held within maxLag of the resting place.
    const glm::vec3 rest = restingPlace(*car);
    place_ = glm::mix(place_, rest, 1.0f - std::exp(-smoothing * dt));
    const glm::vec3 behind = place_ - rest;
    const float lag = glm::length(behind);
    if (lag > maxLag) place_ = rest + behind * (maxLag / lag);
    // Only what is shown is pulled in: the eased place goes on, so the camera slides back out past the wall.
    transform().setPosition(clearOf(*car, place_));
    transform().lookAt(lookPoint(*car));
}

}  // namespace hb
