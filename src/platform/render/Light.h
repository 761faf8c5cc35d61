#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A light. `kind` "directional": the sun, shining along the object's forward axis (+Z); the first one with `shadows`
/// casts the shadow map. "point": a lamp at the object's position that fades out at `range` metres.
class Light final : public Component {
    HB_COMPONENT(Light)
public:
    std::string kind = "directional";
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    /// Point lights only: metres where the light has faded to nothing.
    float range = 8.0f;
    bool shadows = true;

    static void describe(TypeBuilder<Light>& t);
};

}  // namespace hb
