#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace hb {

/// The directions tried around the crosshair when its own ray meets nothing to act on, nearest to the centre first:
/// narrow rings a few degrees round it, then a fan below it, so a gate's top or a low drawer within reach is found
/// while the player looks straight ahead. Each offset is degrees to the right and up.
const std::vector<glm::vec2>& aimConeOffsets();

/// `forward` turned by `offset` (degrees right and up) about a view whose up is `up`.
glm::vec3 aimConeDirection(const glm::vec3& forward, const glm::vec3& up, const glm::vec2& offset);

}  // namespace hb
