/*
 * Moves the map camera over the followed object once per late frame, then turns the marker to that
 * object's heading.
 */
#include "platform/ui/MiniMapFollow.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"

namespace hb {

HB_REGISTER(MiniMapFollow);

void MiniMapFollow::describe(TypeBuilder<MiniMapFollow>& t) {
    t.field("players", &MiniMapFollow::players).field("arrow", &MiniMapFollow::arrow);
}

SceneObject* MiniMapFollow::followed() const {
    // List order is the priority; empty references and inactive objects are passed over.
    for (const ObjectRef& p : players)
        if (SceneObject* o = p.get(); o && o->activeInScene()) return o;
    return nullptr;
}

void MiniMapFollow::onLateFrame() {
    SceneObject* player = followed();
    if (!player) return;
    const glm::vec3 at = player->transform.position();
    transform().setPosition({at.x, transform().position().y, at.z});
    SceneObject* marker = arrow.get();
    if (!marker) return;
    // His heading as this camera shows it: clockwise on screen from the map's up.
    const glm::vec3 f = player->transform.forward();
    // Measured against this camera's own right and up axes: a forward along its right gives
    // atan2(1, 0) = 90 degrees, along its up 0.
    const float clockwise = glm::degrees(std::atan2(glm::dot(f, transform().right()), glm::dot(f, transform().up())));
    // Positive z turns counter-clockwise, hence the minus sign.
    marker->transform.setLocalEulerDegrees({0.0f, 0.0f, -clockwise});
}

}  // namespace hb
