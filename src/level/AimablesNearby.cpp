/*
 * Keeps a list of the objects whose tag matches a row, rebuilt when the scene's generation
 * changes, and measures their distances afresh in each call.
 */
#include "level/AimablesNearby.h"

#include <glm/geometric.hpp>

#include "level/AimTag.h"
#include "platform/core/SceneObject.h"

namespace hb {

bool AimablesNearby::anyWithin(const Scene& scene, bool ordinary, const glm::vec3& at, float radius) {
    if (seen_ != scene.generation()) {
        list_.clear();
        for (const auto& o : scene.objects())
            if (!o->destroyed() && matchAimTag(o->tag, ordinary)) list_.push_back(o.get());
        seen_ = scene.generation();
    }
    for (const SceneObject* o : list_) {
        const glm::vec3 d = o->transform.position() - at;
        // Squared on both sides to spare a root: radius 3 admits up to 9.
        if (glm::dot(d, d) <= radius * radius && o->activeInScene()) return true;
    }
    return false;
}

}  // namespace hb
