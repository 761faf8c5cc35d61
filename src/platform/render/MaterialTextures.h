#pragma once
#include <string_view>

#include "platform/render/Bitmap.h"

namespace hb {

/// The procedural materials MeshRenderer names, in texture-layer order.
enum class Material : int {
    Brick, Plaster, Wood, Tiles, Grass, Asphalt, Roof, Glass, Metal, Paint, Fabric, Leaves, Concrete, Paper, Count
};

/// The scene name of a material ("brick", "roof"...).
std::string_view materialName(Material m);
/// The material of a scene name; unknown names give Paint (a plain tintable surface).
Material materialFromName(std::string_view name);
/// True for materials drawn see-through and blended (glass).
bool materialIsTransparent(Material m);

/// One material's pictures, `size` x `size`, tiling seamlessly. One tile covers one metre at uvScale 1.
struct MaterialImages {
    Bitmap albedo;       // rgb colour (sRGB), a: opacity
    Bitmap normalGloss;  // rgb: tangent-space normal (u right, v up), a: gloss
};

/// Draws a material in code. Deterministic; safe to call from several threads at once.
MaterialImages generateMaterial(Material m, int size);

}  // namespace hb
