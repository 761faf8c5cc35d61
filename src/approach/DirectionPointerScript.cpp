/*
 * Aims the object at `target` each frame, passing world -x as the up direction; without a target
 * nothing is changed.
 */
#include "approach/DirectionPointerScript.h"

#include "platform/core/SceneObject.h"

namespace hb {

HB_REGISTER(DirectionPointerScript);

void DirectionPointerScript::describe(TypeBuilder<DirectionPointerScript>& t) {
    t.field("target", &DirectionPointerScript::target);
}

void DirectionPointerScript::onFrame() {
    if (SceneObject* aim = target.get()) transform().lookAt(aim->transform.position(), glm::vec3(-1.0f, 0.0f, 0.0f));
}

}  // namespace hb
