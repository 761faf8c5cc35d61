/*
 * Casts a ray again and again, each time from just past the last hit that doesn't count, until it
 * meets something solid.
 */
#include "platform/audio/SolidRay.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace hb {
namespace {

// The root itself counts as within; a null root holds nothing.
bool within(const SceneObject* o, const SceneObject* root) {
    for (; o && root; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

std::optional<RaycastHit> castPast(glm::vec3 from, const glm::vec3& direction, float distance, const SceneObject* self,
                                   const SceneObject* alsoSelf) {
    // A few passes: a trigger or the figure itself may stand first in the way.
    for (int pass = 0; pass < 6 && distance > 0.01f; ++pass) {
        RaycastHit hit;
        if (!Physics::raycast(from, direction, hit, distance)) return std::nullopt;
        const SceneObject* o = hit.collider ? &hit.collider->object() : nullptr;
        if (hit.collider && !hit.collider->isTrigger() && !within(o, self) && !within(o, alsoSelf)) return hit;
        // Two centimetres past the hit, so the next cast doesn't meet the same surface. The
        // returned distance is therefore measured from the last restart.
        const float on = hit.distance + 0.02f;
        from += direction * on;
        distance -= on;
    }
    // After six passes the way counts as clear.
    return std::nullopt;
}

}  // namespace hb
