/*
 * Measures how far the car's middle lies outside the zone's box and picks the mark's look from
 * that distance and the speed: parked, overlapping or approaching. The cases are tested in that
 * order and the first match returns. No state is carried between frames, so the look also turns
 * back as the car leaves.
 */
#include "platform/vehicle/ZoneTint.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vehicle/CarController.h"

namespace hb {

HB_REGISTER(ZoneTint);

namespace {
constexpr float kCarHalfLength = 2.2f;  // m: the car overlaps the zone this far before its middle is in it
constexpr float kStill = 0.3f;          // m/s
}  // namespace

void ZoneTint::describe(TypeBuilder<ZoneTint>& t) {
    t.field("car", &ZoneTint::car)
        .field("zone", &ZoneTint::zone)
        .field("farColor", &ZoneTint::farColor)
        .field("nearColor", &ZoneTint::nearColor)
        .field("parkedColor", &ZoneTint::parkedColor)
        .field("nearDistance", &ZoneTint::nearDistance);
}

void ZoneTint::onLateFrame() {
    auto* mark = object().component<SpriteRenderer>();
    const SceneObject* z = zone.get();
    const auto* box = z && z->activeInScene() ? z->component<Collider>() : nullptr;
    CarController* driven = car.component();
    if (!mark || !box || !driven || !driven->object().activeInScene()) return;
    // How far the car's middle is outside the zone's edges, seen from above (0 inside).
    const OrientedBox b = box->worldBox();
    // Taken into the box's own axes, so a turned zone is measured along its own sides.
    const glm::vec3 local = glm::inverse(b.rotation) * (driven->transform().position() - b.center);
    // With half extents of 3 and 5, a middle at x 5, z 4 is 2 m out in x and 0 in z, which still
    // overlaps.
    const glm::vec2 out(std::max(0.0f, std::abs(local.x) - b.halfExtents.x), std::max(0.0f, std::abs(local.z) - b.halfExtents.z));
    const float outside = glm::length(out);
    const bool overlapping = outside < kCarHalfLength;
    const float speed = std::abs(driven->forwardSpeed());
    if (overlapping && outside == 0.0f && speed < kStill) {
        mark->color = parkedColor;
        mark->alpha = 0.95f;
        return;
    }
    if (overlapping) {
        // At 2 m/s `still` is 0.5, so the colour goes a quarter of the way to parkedColor.
        const float still = 1.0f - std::clamp(speed / 4.0f, 0.0f, 1.0f);
        mark->color = glm::mix(nearColor, parkedColor, 0.5f * still);
        mark->alpha = 0.9f;
        return;
    }
    // Counted from where overlap ends: 9.7 m out with nearDistance 15 gives 7.5 / 15, so near is
    // 0.5 and alpha 0.7.
    const float near = 1.0f - std::clamp((outside - kCarHalfLength) / nearDistance, 0.0f, 1.0f);
    mark->color = glm::mix(farColor, nearColor, near);
    mark->alpha = 0.55f + 0.3f * near;
}

}  // namespace hb
