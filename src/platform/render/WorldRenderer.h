#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/lightbake/BakeScene.h"
#include "platform/render/BlobShadowPass.h"
#include "platform/render/FrameScene.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MipChain.h"

namespace hb {

/// How one camera sees the world this frame.
struct ViewParams {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    bool orthographic = false;
    glm::vec3 clearColor{0.55f, 0.72f, 0.92f};
    float time = 0.0f;  // seconds, drifts the clouds
};

/// Draws the 3D world: one shadow map from the sun per frame, then per camera the opaque meshes (instanced by
/// mesh, every material in one texture array; in perspective views their depth first, so each pixel is lit once),
/// the sky, glass, and flat sprites. Once a level's light is baked, the boxes that stay put are drawn with it (their
/// colour times the lightmap, no lamps or shadow map per pixel) and everything else takes its ambient light from the
/// bake's probes, and what moves lays a blob shadow on them (they take no shadow from the map). Needs a current GL
/// context.
class WorldRenderer {
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    /// Uploads the textures (a chain per material layer, every one alike in size; the sprite atlas's chain) and builds
    /// the shaders; false with `error` if the driver refuses a shader.
    bool init(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
              std::string& error);
    /// Renders the sun's shadow map over the ground round `focus`, the part of the world a camera at `focus`
    /// looking along `forward` sees up close.
    void renderShadows(const FrameScene& scene, const glm::vec3& focus, const glm::vec3& forward);
    /// Draws a view into the bound framebuffer, whose viewport is already set.
    void drawView(const FrameScene& scene, const ViewParams& view);
    /// The baked light the scenes' charts refer to from now on (nothing: none); uploaded when it is a new one.
    void useBakedLight(std::shared_ptr<const BakedLight> light);
    unsigned int spriteTexture() const { return spriteTexture_; }

private:
    /// Uses the view's program (the map's for a view from above) and sets its light, shadow and lamps, and those
    /// of the baked programs.
    GlProgram& setLighting(const FrameScene& scene, const ViewParams& view);
    void setSurfaceUniforms(GlProgram& program, const FrameScene& scene, const ViewParams& view, const glm::vec3& toSun);
    /// Uploads the opaque meshes a view sees, by kind and detail and near to far within each (baked boxes in
    /// buckets of their own when `baked`). Meshes farther than `fullDetailRange` from `eye` (every mesh when it is
    /// 0) take their low-detail cut.
    void collectOpaque(const FrameScene& scene, const Frustum& frustum, bool shadowCastersOnly, const glm::vec3& eye, float fullDetailRange,
                       bool baked);
    /// Draws what collectOpaque uploaded, one instanced draw per bucket: with the program in use, or with `lit` for
    /// live buckets and the baked programs for baked ones.
    void drawCollected(GlProgram* lit = nullptr);
    void fillMeshInstance(const MeshInstance& m, float* out, bool baked) const;
    void deleteBakedTextures();

    GlProgram lit_, map_, depth_, sky_, sprite_, baked_, bakedGlossy_;
    GpuMeshes meshes_;
    BlobShadowPass blobs_;
    unsigned int albedo_ = 0, normalGloss_ = 0, spriteTexture_ = 0, cloudNoise_ = 0;
    unsigned int shadowFbo_ = 0, shadowTexture_ = 0;
    unsigned int skyVao_ = 0;  // empty: the sky triangle comes from gl_VertexID, but a core context draws only with a VAO bound
    int shadowSize_ = 1024;
    bool shadowValid_ = false;
    glm::mat4 lightViewProj_{1.0f};
    std::shared_ptr<const BakedLight> light_;
    unsigned int lightmap_ = 0, chartBuffer_ = 0, chartTexture_ = 0, probeUp_ = 0, probeDown_ = 0;
    std::vector<bool> glossy_;  // by material layer: a sun highlight worth its texture tap
    static constexpr int kMaxLamps = 4;
    struct Visible {
        int bucket;  // mesh kind and detail
        float distance;
        std::size_t index;
    };
    std::array<glm::vec4, kMaxLamps> lamps_{};  // position, range: the lamps of the view being drawn
    int lampCount_ = 0;
    std::vector<float> scratch_;
    std::vector<std::size_t> order_;
    std::vector<Visible> visible_;
};

}  // namespace hb
