#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// A soft dark patch on the ground under its object: the contact shadow of something that moves over baked
/// surfaces, which take no shadow-map taps. The patch lies where a ray straight down from the object meets solid
/// ground, turned with the object; it pales and spreads as the object rises and is gone at `fadeHeight`.
/// The object's origin is taken as its lowest point (a car on its wheels, a man at his feet).
class BlobShadow : public Component {
    HB_COMPONENT(BlobShadow)
public:
    float width = 1.0f;   // m across the object's x axis
    float length = 1.0f;  // m along its forward (z) axis
    float darkness = 0.6f;  // 0..1: how much of the light it takes at its middle, on the ground
    float fadeHeight = 1.5f;  // m above the ground where it is gone
    /// 2 for an ellipse, higher for a rounded box (a car's footprint).
    float squareness = 2.0f;

    static void describe(TypeBuilder<BlobShadow>& t);

    /// The patch this frame: a model matrix for the unit plane, laid on the ground, and how dark it is.
    struct Patch {
        glm::mat4 model{1.0f};
        float darkness = 0.0f;
    };
    /// Where the patch lies now, or nothing when no ground is near below. Casts a ray: game thread only.
    std::optional<Patch> patch() const;
};

}  // namespace hb
