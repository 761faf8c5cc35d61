/*
 * Measures the offset to the player once in onStart, then reapplies it in onLateFrame, copying
 * position only and never rotation.
 */
#include "approach/CameraFollow.h"

#include "platform/core/SceneObject.h"

namespace hb {

HB_REGISTER(CameraFollow);

void CameraFollow::describe(TypeBuilder<CameraFollow>& t) {
    t.field("player", &CameraFollow::player).field("offset", &CameraFollow::offset);
}

void CameraFollow::onStart() { offset = transform().position() - player->transform.position(); }

void CameraFollow::onLateFrame() { transform().setPosition(player->transform.position() + offset); }

}  // namespace hb
