#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// Draws one of the built-in unit meshes, scaled by the object's transform, with a procedural material.
///
/// Meshes fit the unit cube centred on the object: "box", "plane" (1x1 in XZ, facing +Y), "cylinder" and "cone"
/// (1 wide, 1 tall, cone apex up), "sphere" (1 wide), "wedge" (a roof prism: 1x1 base, ridge along X at the top),
/// "torus" (1 wide, 0.3 tall, in XZ); "capsule" is 1 wide and 2 tall like a standing person.
/// Materials: "brick", "plaster", "wood", "tiles", "grass", "asphalt", "roof", "glass" (see-through), "metal", "paint",
/// "fabric", "leaves", "concrete", "paper". Unknown names draw as plain paint.
class MeshRenderer final : public Component {
    HB_COMPONENT(MeshRenderer)
public:
    std::string mesh = "box";
    std::string material = "paint";
    /// Tint multiplied into the material, 0..1 as picked on screen.
    glm::vec3 color{1.0f};
    /// Texture repeats per metre of surface, so a long wall tiles instead of stretching.
    float uvScale = 1.0f;
    bool castShadows = true;
    /// 0..1: how much of the surface shines by itself (lamp bulbs, brake lights, lit windows at dusk).
    float glow = 0.0f;
    /// A box that swings about a place it comes back to (a door's leaf, a gate's): lit by the light baked where it
    /// rests wherever it turns, at the cost of a baked box, not of a moving one. It casts no baked shadow.
    bool lightAtRest = false;

    static void describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace hb
