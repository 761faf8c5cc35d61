#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A flat picture in the world: a named sprite on a 1x1 quad in the object's XZ plane, facing +Y (lying on the
/// ground), scaled by the transform. Footprints use the sprite "Footprint"; the game switches them with `enabled`.
class SpriteRenderer final : public Component {
    HB_COMPONENT(SpriteRenderer)
public:
    std::string sprite = "Footprint";
    glm::vec3 color{1.0f};
    float alpha = 1.0f;

    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace hb
