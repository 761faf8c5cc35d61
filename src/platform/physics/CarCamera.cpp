/*
 * Trails a target object from behind. Each late frame works out the resting place from the
 * target's pose, moves part of the way there and turns to face a point above the target; the first
 * placement, and any without smoothing, goes through snap() instead.
 */
#include "platform/physics/CarCamera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace hb {

HB_REGISTER(CarCamera);

void CarCamera::describe(TypeBuilder<CarCamera>& t) {
    t.field("target", &CarCamera::target)
        .field("distance", &CarCamera::distance)
        .field("height", &CarCamera::height)
        .field("smoothing", &CarCamera::smoothing)
        .field("lookHeight", &CarCamera::lookHeight);
}

glm::vec3 CarCamera::restingPlace(const SceneObject& car) const {
    glm::vec3 back = -car.transform.forward();
    back.y = 0.0f;
    // A target facing straight up or down leaves no horizontal part to normalise, so world -z
    // stands in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
    return car.transform.position() + back * distance + glm::vec3(0.0f, height, 0.0f);
}

void CarCamera::snap() {
    SceneObject* car = target.get();
    if (!car) return;
    transform().setPosition(restingPlace(*car));
    transform().lookAt(car->transform.position() + glm::vec3(0.0f, lookHeight, 0.0f));
    placed_ = true;
}

void CarCamera::onLateFrame() {
    SceneObject* car = target.get();
    if (!car) return;
    if (!placed_ || smoothing <= 0.0f) {
        snap();
        return;
    }
    const float dt = Time::frameTime;
    if (dt <= 0.0f) return;
    // Frame-rate independent easing.
    const float k = 1.0f - std::exp(-smoothing * dt);
    // With smoothing 5, a 0.02 s frame covers 1 - exp(-0.1), about 9.5% of the remaining gap.
    transform().setPosition(glm::mix(transform().position(), restingPlace(*car), k));
    transform().lookAt(car->transform.position() + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace hb
