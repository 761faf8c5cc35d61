#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/MeshLibrary.h"

namespace hb {

class BakedLighting;
class Scene;
class SpriteAtlas;

/// One MeshRenderer this frame, in world space.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec3 tint{1.0f};
    float layer = 0.0f;  // material texture layer
    float uvScale = 1.0f;
    float glow = 0.0f;
    MeshKind mesh = MeshKind::Box;
    bool transparent = false;
    bool castShadows = true;
    glm::vec3 centre{0.0f};  // bounding sphere
    float radius = 1.0f;
    int chart = -1;  // its first face chart in the baked light, or -1: lit live
    bool still = false;  // stays put where the bake found it, with no charts: lit at its corners
};

/// One flat picture in the world (a SpriteRenderer or a flying bank note).
struct SpriteInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 uv{0.0f};  // atlas region
};

/// One blob shadow this frame: the unit plane laid on the ground under a moving thing.
struct BlobInstance {
    glm::mat4 model{1.0f};
    float darkness = 0.0f;
    float squareness = 2.0f;
};

struct PointLightData {
    glm::vec3 position{0.0f};
    float range = 8.0f;
    glm::vec3 color{1.0f};  // times intensity
};

struct SunData {
    bool present = false;
    glm::vec3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels, unit length
    glm::vec3 color{1.0f};                   // times intensity
    bool shadows = false;
};

/// Sky, fog and ambient light of the scene; the defaults are a clear day.
struct AtmosphereData {
    bool present = false;  // a scene's own Atmosphere, else a clear day
    glm::vec3 zenith{0.2f, 0.42f, 0.82f};
    glm::vec3 horizon{0.78f, 0.86f, 0.95f};
    glm::vec3 belowHorizon{0.52f, 0.56f, 0.54f};
    glm::vec3 clouds{0.97f, 0.97f, 1.0f};
    glm::vec3 skyAmbient{0.36f, 0.42f, 0.52f};
    glm::vec3 groundAmbient{0.22f, 0.2f, 0.16f};
    glm::vec3 fogColor{0.78f, 0.86f, 0.95f};
    float fogDensity = 0.0045f;
    float sunDisc = 1.0f;  // 0 hides the sun and its halo behind cloud or fog
};

/// Six planes of a view volume; a sphere outside any of them is culled.
struct Frustum {
    std::array<glm::vec4, 6> planes{};
    /// The planes of a view-projection matrix (OpenGL clip space).
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    /// False only if the sphere lies wholly outside.
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
};

/// What the scene offers the renderer this frame: visible renderers with their world matrices, and the lights.
struct FrameScene {
    std::vector<MeshInstance> meshes;
    std::vector<SpriteInstance> sprites;
    std::vector<BlobInstance> blobs;
    std::vector<PointLightData> pointLights;
    SunData sun;
    AtmosphereData atmosphere;
    /// The most lamps one mesh is lit by (the player's quality setting).
    int lampLimit = 4;

    /// Collects every enabled renderer on an active object (a blob shadow casts its ray here: game thread only). `atlas` resolves sprite names; `baked` (if any) gives
    /// the boxes that stay put their charts.
    static FrameScene gather(const Scene& scene, const SpriteAtlas& atlas, const BakedLighting* baked = nullptr);
};

}  // namespace hb
