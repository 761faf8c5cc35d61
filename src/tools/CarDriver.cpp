#include "tools/CarDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"

namespace hb {
namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kStill = 0.3f;  // m/s
}  // namespace

bool CarDriver::inside(const glm::vec3& carPosition, const Collider& zone) {
    const OrientedBox box = zone.worldBox();
    const glm::vec3 local = glm::inverse(box.rotation) * (carPosition - box.center);
    const auto within = [](float v, float half) { return std::abs(v) <= std::max(0.0f, half - kMargin); };
    return within(local.x, box.halfExtents.x) && within(local.z, box.halfExtents.z);
}

bool CarDriver::parked(const CarController& car, const Collider& zone) {
    return inside(car.transform().position(), zone) && std::abs(car.forwardSpeed()) < kStill;
}

DriveIntent CarDriver::steer(const CarController& car, const Collider& zone) {
    const Transform& t = car.transform();
    glm::vec3 to = zone.worldCenter() - t.position();
    to.y = 0.0f;
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    // Steering right turns toward the right of the driver's view: forward x up.
    const glm::vec3 right = glm::cross(forward, kUp);
    const float ahead = glm::dot(to, forward);
    const float off = std::atan2(glm::dot(to, right), ahead);
    const float distance = glm::length(to);
    const float speed = car.forwardSpeed();

    DriveIntent in;
    if (inside(t.position(), zone)) {
        in.brake = 1.0f;
        return in;
    }
    // Gone past it with little room to turn: back up, the wheels steering the other way round.
    if (ahead < 0.0f && distance < 12.0f && std::abs(off) > 2.0f) {
        const float wanted = -std::min(3.0f, std::sqrt(2.0f * kDecel * distance));
        // Backing, a right lock swings the tail to the right.
        const float tailOff = std::atan2(glm::dot(to, right), -ahead);
        in.steer = std::clamp(tailOff / kFullLock, -1.0f, 1.0f);
        in.throttle = speed > wanted ? -1.0f : 0.0f;
        in.brake = speed > 0.5f ? 1.0f : 0.0f;
        return in;
    }
    // The speed from which planned braking stops the car on the zone's middle.
    const float wanted = std::min(kCruise, std::sqrt(2.0f * kDecel * std::max(0.0f, ahead)));
    in.steer = std::clamp(off / kFullLock, -1.0f, 1.0f);
    in.throttle = speed < wanted - 0.3f ? 1.0f : 0.0f;
    in.brake = speed > wanted + 0.5f ? std::clamp((speed - wanted) / 3.0f, 0.2f, 1.0f) : 0.0f;
    return in;
}

}  // namespace hb
