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

void RaycastGroup::Start() { Debug::Log("Name : " + gameObject().name); }

void RaycastGroup::Update() {
    const glm::vec3 origin = transform().position();
    const glm::vec3 direction = transform().forward();
    const float length = static_cast<float>(distance);
    DebugDraw::Line(origin, origin + direction * length, DebugDraw::green);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, length) || hit.tag != "Player") return;
    mpth->is_player_detected = true;
    Debug::Log("Name :" + gameObject().name);
    Debug::Log("Dist :" + formatNumber(hit.distance));
    Debug::Log("Player Detected");
}

}  // namespace hb
