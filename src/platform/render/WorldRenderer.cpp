/*
 * Carries out a frame's draw plans in GL. init builds the programs and uploads the textures once,
 * and useBakedLight swaps the lightmap, charts and probes when the light changes. renderShadows
 * runs before the views and leaves lightViewProj_ and shadowValid_ behind for them. drawView then
 * goes from opaque meshes over blob shadows and sky to blended glass and sprites. The mesh passes
 * share one GpuMeshes, whose draws read the instances uploaded last, so each upload must stay next
 * to its draws. GL state also carries over from step to step, which makes their order matter.
 */
#include "platform/render/WorldRenderer.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/ShaderSources.h"

namespace hb {
namespace {


/// One texture array layer per material, every layer's chain of the same length and sizes.
unsigned int uploadArray(const std::vector<MipChain>& layers) {
    // The first layer sets the level count and sizes for the whole array, so the list must not be
    // empty and no layer may have a shorter chain.
    const auto count = static_cast<GLsizei>(layers.size());
    const auto levels = static_cast<GLint>(layers.front().levels.size());
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    for (GLint level = 0; level < levels; ++level) {
        const Bitmap& first = layers.front().levels[static_cast<std::size_t>(level)];
        // A null pointer only reserves the level for all layers. Each layer is then copied in at
        // depth i, so a material's layer number is its position in the list.
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, first.width, first.height, count, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        for (GLsizei i = 0; i < count; ++i) {
            const Bitmap& img = layers[static_cast<std::size_t>(i)].levels[static_cast<std::size_t>(level)];
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, i, img.width, img.height, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
        }
    }
    // Without this limit GL expects a chain down to 1x1 and treats a shorter one as incomplete.
    // Eight levels give a last level of 7.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // One mip level per lookup, not two: on llvmpipe a blend between levels costs as much as the lamps do.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

/// The sky's cloud lattice: a random value per texel, repeating.
unsigned int makeCloudNoise() {
    constexpr int kSide = 256;
    std::vector<std::uint8_t> values(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The fraction of a large sine serves as a fixed hash, the same in every run.
            // Subtracting the floor keeps it in 0..1 for negative values too: -0.25 becomes 0.75
            // and is stored as 191.
            const double h = std::sin(x * 127.1 + y * 311.7) * 43758.5453;
            values[static_cast<std::size_t>(y * kSide + x)] = static_cast<std::uint8_t>(std::lround((h - std::floor(h)) * 255.0));
        }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows of single bytes are packed without padding, which an alignment of 1 accepts for any
    // kSide. The usual 4 is put back for the uploads that follow.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSide, kSide, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

// Makes a 3D texture of a probe grid. `probes` must hold count.x * count.y * count.z values, x
// running fastest, then y, then z. Linear filtering blends neighbouring probes, and clamping gives
// points outside the grid the values at its edge.
unsigned int uploadProbes(const std::vector<glm::vec3>& probes, const glm::ivec3& count) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_3D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGB16F, count.x, count.y, count.z, 0, GL_RGB, GL_FLOAT, probes.data());
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) glTexParameteri(GL_TEXTURE_3D, wrap, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

// GL ignores the name 0 when deleting, so this also works after an init that stopped early.
WorldRenderer::~WorldRenderer() {
    const GLuint textures[] = {albedo_, normalGloss_, spriteTexture_, shadowTexture_, cloudNoise_};
    glDeleteTextures(5, textures);
    deleteBakedTextures();
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &skyVao_);
}

// The shaders come first: the chain of || stops at the first one that fails and returns before the
// material textures are uploaded.
bool WorldRenderer::init(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
                         std::string& error) {
    // Five programs share these lit sources and differ only in the defines put in front: none,
    // MAP, BAKED, BAKED with GLOSSY, and STILL.
    const auto buildLit = [&](GlProgram& program, const std::string& defines) {
        return program.build(shaders::kLitVertex, shaders::kLitFragment, error, defines + shaders::kLightSums);
    };
    if (!buildLit(lit_, "") || !buildLit(map_, "#define MAP\n") ||
        !depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error) ||
        !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !sprite_.build(shaders::kSpriteVertex, shaders::kSpriteFragment, error) ||
        !buildLit(baked_, "#define BAKED\n") || !buildLit(bakedGlossy_, "#define BAKED\n#define GLOSSY\n") ||
        !buildLit(still_, "#define STILL\n") ||
        !blobs_.init(error))
        return false;
    meshes_.init();
    glGenVertexArrays(1, &skyVao_);
    albedo_ = uploadArray(albedo);
    cloudNoise_ = makeCloudNoise();
    normalGloss_ = uploadArray(normalGloss);

    glGenTextures(1, &spriteTexture_);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    for (std::size_t level = 0; level < sprites.levels.size(); ++level) {
        const Bitmap& img = sprites.levels[level];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    }
    // The atlas chain may also end before 1x1, so the last level is named here as well.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(sprites.levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // 16 bits: steps of 3 mm over the sun's 220 m, and half the memory to clear, write and read of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // In compare mode a lookup tests its reference depth against the map and passes where it is
    // less than or equal to the stored one. Linear filtering can then blend the results of
    // neighbouring tests, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off. Some GL
    // versions call the framebuffer incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Unbound before the result is looked at, so that both ways out leave the default framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    return true;
}

// The names go back to 0 because setSurfaceUniforms tests probeUp_ and setLighting binds these
// textures for every view. A stale name would outlive its texture, and a light without probes
// would seem to have them.
void WorldRenderer::deleteBakedTextures() {
    const GLuint textures[] = {lightmap_, chartTexture_, probeUp_, probeDown_};
    glDeleteTextures(4, textures);
    glDeleteBuffers(1, &chartBuffer_);
    lightmap_ = chartTexture_ = probeUp_ = probeDown_ = chartBuffer_ = 0;
}

void WorldRenderer::useBakedLight(std::shared_ptr<const BakedLight> light) {
    // Compares pointers, not contents, so passing the same light every frame costs nothing.
    if (light == light_) return;
    deleteBakedTextures();
    // One whose values another renderer took (set up again) is of no use: BakedLighting reads it afresh.
    light_ = light && light->hasValues() ? std::move(light) : nullptr;
    if (!light_) return;
    glGenTextures(1, &lightmap_);
    glBindTexture(GL_TEXTURE_2D, lightmap_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, light_->width, light_->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, light_->texels.data());
    // No mips: the light changes slowly across a face, and each face's ring keeps its neighbours out.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The charts go into a buffer texture of four floats per texel, so chart i is texel i and the
    // shader can fetch it by index.
    glGenBuffers(1, &chartBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, chartBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(light_->charts.size() * sizeof(glm::vec4)), light_->charts.data(), GL_STATIC_DRAW);
    glGenTextures(1, &chartTexture_);
    glBindTexture(GL_TEXTURE_BUFFER, chartTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, chartBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    // A light without probes leaves both names at 0, and setSurfaceUniforms then switches the
    // probes off.
    if (!light_->probeUp.empty()) {
        probeUp_ = uploadProbes(light_->probeUp, light_->probeCount);
        probeDown_ = uploadProbes(light_->probeDown, light_->probeCount);
    }
    // The driver holds its own copies now.
    light_->dropValues();
}

// Without `lit` every draw uses the program the caller has in use, whatever its kind. With it the
// kind picks the program, which is switched only when it differs from the last, so draws sorted by
// kind cost few switches. No uniforms are set here: setLighting must have run, and it prepares the
// baked and still programs only when there is a light and the view is in perspective.
void WorldRenderer::drawMeshes(const std::vector<Draw>& draws, GlProgram* lit) {
    GlProgram* current = nullptr;
    for (const Draw& d : draws) {
        if (lit) {
            GlProgram* wanted = d.kind == DrawKind::Baked         ? &baked_
                                : d.kind == DrawKind::BakedGlossy ? &bakedGlossy_
                                : d.kind == DrawKind::Still       ? &still_
                                                                  : lit;
            if (wanted != current) wanted->use();
            current = wanted;
        }
        meshes_.draw(d.mesh, d.detail, d.first, d.count);
    }
}

void WorldRenderer::renderShadows(const ShadowPlan& plan) {
    // An invalid plan leaves the old map and matrix in place, but the flag makes
    // setSurfaceUniforms send uShadowOn as 0.
    shadowValid_ = plan.valid;
    if (!shadowValid_) return;
    lightViewProj_ = plan.lightViewProj;

    // This framebuffer and viewport stay set on return, so the caller must bind its own target and
    // viewport before drawView.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys the depth mask, so writing must be on before the map is cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Back faces only: lit faces never shadow themselves, and ground planes (seen from the front) cost nothing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    // Pushes the stored depth a little away from the sun, more on steep faces, so that rounding in
    // the map does not make surfaces shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    depth_.use();
    depth_.set("uViewProj", lightViewProj_);
    meshes_.uploadInstances(plan.instances.data(), plan.instances.size() / kInstanceFloats);
    drawMeshes(plan.draws);
    // Left on, the offset would shift the depth of the views drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void WorldRenderer::setSurfaceUniforms(GlProgram& program, const FrameScene& scene, const ViewParams& v, const glm::vec3& toSun) {
    program.use();
    program.set("uViewProj", v.projection * v.view);
    program.set("uCameraPos", v.eye);
    program.set("uToSun", toSun);
    // With no sun its colour is zero and the sky's ambient light is doubled, so the scene does not
    // go dark.
    program.set("uSunColor", scene.sun.present ? scene.sun.color * 2.2f : glm::vec3(0.0f));
    const AtmosphereData& air = scene.atmosphere;
    program.set("uSkyAmbient", scene.sun.present ? air.skyAmbient : air.skyAmbient * 2.0f);
    program.set("uGroundAmbient", air.groundAmbient);
    program.set("uFogColor", air.fogColor);
    program.set("uFogDensity", v.orthographic ? 0.0f : air.fogDensity);
    program.set("uLightViewProj", lightViewProj_);
    program.set("uShadowOn", shadowValid_ ? 1 : 0);
    program.set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(shadowSize_)));
    // These unit numbers must match the ones setLighting binds its textures to.
    program.set("uAlbedo", 0);
    program.set("uNormalGloss", 1);
    program.set("uShadow", 2);
    program.set("uOpacity", 1.0f);
    program.set("uProbeUp", 3);
    program.set("uProbeDown", 4);
    program.set("uLightmap", 5);
    program.set("uCharts", 6);
    const bool probes = light_ && probeUp_ && !v.orthographic;
    program.set("uProbesOn", probes ? 1.0f : 0.0f);
    if (probes) {
        program.set("uProbeOrigin", light_->probeOrigin);
        // Sent as a reciprocal, so probes 2 units apart give 0.5. The spacing must not be 0.
        program.set("uProbeStep", 1.0f / light_->probeSpacing);
        program.set("uProbeCount", glm::vec3(light_->probeCount));
    }
}

// Each setSurfaceUniforms call makes its program current, so the view's own program is set last
// and is in use on return. The glass pass draws with it directly and depends on this order.
GlProgram& WorldRenderer::setLighting(const ViewPlan& plan) {
    const FrameScene& scene = *plan.scene;
    const ViewParams& v = plan.view;
    if (light_ && !v.orthographic) {
        setSurfaceUniforms(baked_, scene, v, plan.toSun);
        setSurfaceUniforms(bakedGlossy_, scene, v, plan.toSun);
        setSurfaceUniforms(still_, scene, v, plan.toSun);
        // Of the three programs for baked light only still_ gets the lamps. All kMaxLamps entries
        // are sent each time, so the plan's arrays must be that long however few lamps are lit.
        still_.setArray("uPointPosRange", plan.lamps.data(), kMaxLamps);
        still_.setArray("uPointColor", plan.lampColors.data(), kMaxLamps);
    }
    GlProgram& program = v.orthographic ? map_ : lit_;
    setSurfaceUniforms(program, scene, v, plan.toSun);
    program.setArray("uPointPosRange", plan.lamps.data(), kMaxLamps);
    program.setArray("uPointColor", plan.lampColors.data(), kMaxLamps);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, albedo_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, normalGloss_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_3D, probeUp_);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_3D, probeDown_);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, lightmap_);
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_BUFFER, chartTexture_);
    // Back to unit 0, so that a later bind which picks no unit does not land on the charts' unit.
    glActiveTexture(GL_TEXTURE0);
    return program;
}

void WorldRenderer::drawView(const ViewPlan& plan) {
    const FrameScene& scene = *plan.scene;
    const ViewParams& v = plan.view;
    const glm::mat4 viewProj = v.projection * v.view;
    glClearColor(plan.clear.x, plan.clear.y, plan.clear.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: a mesh from the depth pass is drawn again at the same depth, and
    // GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    GlProgram& surfaces = setLighting(plan);
    // One upload serves both the depth pass and the opaque draws, whose ranges index the same
    // instances.
    meshes_.uploadInstances(plan.opaqueInstances.data(), plan.opaqueInstances.size() / kInstanceFloats);
    if (!plan.depthFirst.empty()) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        depth_.use();
        depth_.set("uViewProj", viewProj);
        drawMeshes(plan.depthFirst);
    }
    if (!v.orthographic) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
    }
    drawMeshes(plan.opaque, &surfaces);
    glDepthMask(GL_TRUE);
    if (!plan.blobs.empty()) blobs_.draw(scene.blobs, meshes_, viewProj, v.eye, scene.atmosphere.fogDensity);

    if (plan.sky) {
        sky_.use();
        sky_.set("uInverseViewProj", glm::inverse(viewProj));
        // The sun's direction points away from it, so it is turned round. Without a sun, straight
        // up stands in and nothing is normalised.
        sky_.set("uToSun", scene.sun.present ? -glm::normalize(scene.sun.direction) : glm::vec3(0, 1, 0));
        sky_.set("uZenith", scene.atmosphere.zenith);
        sky_.set("uHorizon", scene.atmosphere.horizon);
        sky_.set("uGround", scene.atmosphere.belowHorizon);
        sky_.set("uClouds", scene.atmosphere.clouds);
        sky_.set("uSunDisc", scene.atmosphere.sunDisc);
        sky_.set("uTime", v.time);
        sky_.set("uCloudNoise", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cloudNoise_);
        // The sky comes after the opaque meshes so that the depth test can drop the pixels they
        // cover. It writes no depth itself, and culling is off so the triangle's winding does not
        // matter.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
    }

    // Blended surfaces come last because they mix with what is already there: an alpha of 0.25
    // keeps three quarters of the colour behind. They are tested against depth but do not write
    // it, so one pane does not cut out another drawn after it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (!plan.glass.empty()) {
        // Other passes may have changed the program since the opaque draws, so it is set up again.
        // Glass uses the view's own program whatever the kind of its draws.
        setLighting(plan);
        meshes_.uploadInstances(plan.glassInstances.data(), plan.glassInstances.size() / kInstanceFloats);
        for (const Draw& d : plan.glass) meshes_.draw(d.mesh, d.detail, d.first, d.count);
    }

    if (!plan.sprites.empty()) {
        sprite_.use();
        sprite_.set("uViewProj", viewProj);
        sprite_.set("uCameraPos", v.eye);
        sprite_.set("uFogColor", scene.atmosphere.fogColor);
        sprite_.set("uFogDensity", v.orthographic ? 0.0f : scene.atmosphere.fogDensity);
        sprite_.set("uLight", scene.sun.present ? 0.95f : 0.7f);
        sprite_.set("uAtlas", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, spriteTexture_);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls sprites towards the camera in depth, so a picture lying flat on the ground does
        // not flicker against it. Culling is off, so they show from both sides.
        glPolygonOffset(-1.0f, -2.0f);
        meshes_.uploadInstances(plan.spriteInstances.data(), plan.spriteInstances.size() / kInstanceFloats);
        for (const Draw& d : plan.sprites) meshes_.draw(d.mesh, d.detail, d.first, d.count);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace hb
