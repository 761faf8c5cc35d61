#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"

namespace hb {

class SceneObject;

/// The first solid thing a ray meets within `distance` metres, passing through trigger volumes and through `self`
/// and `alsoSelf` (and their children): the sounding figure, the listener's own body.
std::optional<RaycastHit> castPast(glm::vec3 from, const glm::vec3& direction, float distance, const SceneObject* self,
                                   const SceneObject* alsoSelf = nullptr);

}  // namespace hb
