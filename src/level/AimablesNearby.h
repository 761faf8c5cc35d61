#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Scene.h"

namespace hb {

/// The objects of a scene the aim can act on (those with an aim tag), listed again only when the scene's objects
/// change, and whether any of them lies near a point. Game thread.
class AimablesNearby {
public:
    /// Whether an active aimable object of `scene` (with the ordinary levels' tags or the others') has its origin
    /// within `radius` metres of `at`.
    bool anyWithin(const Scene& scene, bool ordinary, const glm::vec3& at, float radius);

private:
    std::vector<const SceneObject*> list_;   // as of scene generation seen_
    std::uint64_t seen_ = ~std::uint64_t(0);
};

}  // namespace hb
