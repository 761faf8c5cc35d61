#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/lightbake/BakeScene.h"

namespace hb {

/// Where each box face's texels lie in the atlas. A face of n x m texels takes a block of (n + 2) x (m + 2): a ring
/// round it repeats its edge, so filtering at the face's border never reads a neighbour.
struct FaceChart {
    int instance = 0;  // into BakeScene::instances
    int face = 0;      // +X, -X, +Y, -Y, +Z, -Z
    int x = 0, y = 0;  // the first texel inside the ring
    int columns = 1, rows = 1;
};

struct LightmapLayout {
    int width = 0, height = 0;
    std::vector<FaceChart> faces;
    std::vector<int> chartOfInstance;  // the first of an instance's six faces, or -1 when it has no chart

    /// Lays out every charted instance's faces, tallest first, in rows across `settings.atlasWidth`.
    static LightmapLayout of(const BakeScene& scene, const BakeSettings& settings);
    /// The face's corners and size in atlas coordinates, as BakedLight::charts holds them.
    glm::vec4 rectOf(const FaceChart& face) const;
};

/// Points on a face of the unit box: its (s, t) coordinates (0..1), as the shader computes them.
namespace boxFace {
/// The unit box's point at (s, t) of a face.
glm::vec3 point(int face, float s, float t);
/// The face's outward normal on the unit box.
glm::vec3 normal(int face);
/// The face a point on (or near) the unit box's surface lies on, and its (s, t) there.
int locate(const glm::vec3& p, glm::vec2& st);
/// The unit box's extents along a face's s and t axes (indices into x, y, z).
glm::ivec2 axes(int face);
}  // namespace boxFace

}  // namespace hb
