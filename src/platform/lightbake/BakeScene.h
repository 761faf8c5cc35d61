#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hb {

/// One unit mesh as triangles (counter-clockwise seen from outside), for the ray tracer.
struct BakeMesh {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
};

/// One thing that stays where it is: its mesh, where, its colour for the light it throws back, and whether it gets
/// a lightmap (boxes: one chart per face) or only casts shadows and bounces light.
struct BakeInstance {
    int mesh = 0;  // into BakeScene::meshes
    glm::mat4 model{1.0f};
    glm::vec3 albedo{0.5f};  // linear, the material's average times the tint
    float glow = 0.0f;
    bool charted = false;
    bool occludes = true;  // casts shadows and takes rays; a bulb or a lit pane does not
};

struct BakeLamp {
    glm::vec3 position{0.0f};
    float range = 8.0f;
    glm::vec3 color{1.0f};  // times intensity
};

/// What a level's light is made of: the static geometry, the sun, the lamps and the sky.
struct BakeScene {
    std::vector<BakeMesh> meshes;
    std::vector<BakeInstance> instances;
    bool sun = false;
    glm::vec3 toSun{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{0.0f};  // as the surfaces see it
    std::vector<BakeLamp> lamps;
    glm::vec3 skyLight{0.4f}, groundLight{0.2f};  // what a ray that leaves the level sees, above and below
};

/// How finely and how carefully a bake works.
struct BakeSettings {
    float texelSize = 0.12f;  // metres per lightmap texel
    int maxFaceTexels = 256;  // a face's chart side at most; large faces (roads, lawns) get coarser texels
    int atlasWidth = 2048;
    int sunRays = 4;          // over the sun's disc: soft shadows
    int lampRays = 2;         // over a bulb's size
    int gatherRays = 24;      // over the hemisphere: sky, bounced light, occlusion
    float probeSpacing = 2.0f;  // metres between light probes across the level
    float probeHeightSpacing = 1.5f;
    int probeRays = 64;
    int threads = 2;
};

/// The lightmap atlas of a level and the probes beside it.
struct BakedLight {
    /// Light falling on each texel, times 1/pi (what the surface's colour is multiplied by), stored as
    /// sqrt(light / kLightRange) in RGB; A is the share of the sun's disc the texel sees.
    static constexpr float kLightRange = 4.0f;
    int width = 0, height = 0;
    // The values below (texels and probes) go to the GPU once: the renderer lets go of them after its upload
    // (dropValues), so memory holds no second copy; the charts and the grid's size stay.
    mutable std::vector<std::uint8_t> texels;  // RGBA8, width * height * 4
    /// Per charted instance (in BakeScene order), per face (+X, -X, +Y, -Y, +Z, -Z): the chart's corner and size
    /// in atlas coordinates (0..1). A face's (s, t) runs along (z, y) for X faces, (x, z) for Y, (x, y) for Z.
    std::vector<glm::vec4> charts;
    /// The probe grid: light from above and from below at each point, x fastest, then y, then z; at half precision.
    glm::vec3 probeOrigin{0.0f};
    glm::vec3 probeSpacing{1.0f};
    glm::ivec3 probeCount{0};
    mutable std::vector<glm::vec3> probeUp, probeDown;

    /// Lets go of the texels and the probes' values; only the thread that uploads them calls this.
    /// Swapped with empty vectors: `= {}` would empty them and keep their memory.
    void dropValues() const {
        std::vector<std::uint8_t>().swap(texels);
        std::vector<glm::vec3>().swap(probeUp);
        std::vector<glm::vec3>().swap(probeDown);
    }
    bool hasValues() const { return !texels.empty(); }
};

}  // namespace hb
