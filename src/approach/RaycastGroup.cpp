/*
 * Casts one ray per frame and raises is_player_detected on the linked pathFollower when the hit is
 * tagged "Player". The debug line uses the same origin, direction and length as the cast, so it
 * shows exactly the stretch being tested.
 */
#include "approach/RaycastGroup.h"

#include <string>

#include "platform/core/DebugDraw.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace hb {

HB_REGISTER(RaycastGroup);

void RaycastGroup::describe(TypeBuilder<RaycastGroup>& t) {
    t.field("distance", &RaycastGroup::distance).field("mpth", &RaycastGroup::mpth);
}

void RaycastGroup::onStart() { Log::debug("Name : " + object().name()); }

void RaycastGroup::onFrame() {
    const glm::vec3 origin = transform().position();
    const glm::vec3 direction = transform().forward();
    const float length = static_cast<float>(distance);
    DebugDraw::line(origin, origin + direction * length, DebugDraw::green);
    RaycastHit hit;
    // The tag is read only after a hit is reported.
    if (!Physics::raycast(origin, direction, hit, length) || hit.tag != "Player") return;
    mpth->is_player_detected = true;
    Log::debug("Name :" + object().name());
    Log::debug("Dist :" + formatNumber(hit.distance));
    Log::debug("Player Detected");
}

}  // namespace hb
