#pragma once
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/lightbake/BakeScene.h"
#include "platform/render/BlobShadowPass.h"
#include "platform/render/DrawPlan.h"
#include "platform/render/FrameScene.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshes.h"
#include "platform/render/MaterialTextures.h"
#include "platform/render/MipChain.h"

namespace hb {

/// Draws the 3D world as DrawPlanner planned it: the sun's shadow map, then per camera the opaque meshes (instanced
/// by mesh, every material in one texture array; in perspective views their depth first, so each pixel is lit once),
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
    /// Renders the sun's shadow map; the views drawn after it read it (none when the plan is not valid).
    void renderShadows(const ShadowPlan& plan);
    /// Draws a view into the bound framebuffer, whose viewport is already set.
    void drawView(const ViewPlan& plan);
    /// The baked light the scenes' charts refer to from now on (nothing: none); uploaded when it is a new one.
    void useBakedLight(std::shared_ptr<const BakedLight> light);
    unsigned int spriteTexture() const { return spriteTexture_; }

private:
    /// Uses the view's program (the map's for a view from above) and sets its light, shadow and lamps, and those
    /// of the baked programs.
    GlProgram& setLighting(const ViewPlan& plan);
    void setSurfaceUniforms(GlProgram& program, const FrameScene& scene, const ViewParams& view, const glm::vec3& toSun);
    /// Draws `draws` from the instances uploaded last: with the program in use, or with `lit` for live draws and the
    /// baked programs for baked ones.
    void drawMeshes(const std::vector<Draw>& draws, GlProgram* lit = nullptr);
    void deleteBakedTextures();

    GlProgram lit_, map_, depth_, sky_, sprite_, baked_, bakedGlossy_, still_;
    GpuMeshes meshes_;
    BlobShadowPass blobs_;
    unsigned int albedo_ = 0, normalGloss_ = 0, spriteTexture_ = 0, cloudNoise_ = 0;
    unsigned int shadowFbo_ = 0, shadowTexture_ = 0;
    unsigned int skyVao_ = 0;  // empty: the sky triangle comes from gl_VertexID, but a core context draws only with a VAO bound
    int shadowSize_ = ShadowPlan::kSize;
    bool shadowValid_ = false;
    glm::mat4 lightViewProj_{1.0f};
    std::shared_ptr<const BakedLight> light_;
    unsigned int lightmap_ = 0, chartBuffer_ = 0, chartTexture_ = 0, probeUp_ = 0, probeDown_ = 0;
};

}  // namespace hb
