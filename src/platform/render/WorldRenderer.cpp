#include "platform/render/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShaderSources.h"

namespace hb {
namespace {

constexpr float kShadowRadius = 26.0f;
constexpr float kFullDetailRange = 14.0f;  // metres; farther curved meshes use their low-detail cut
constexpr float kTinyRatio = 0.0025f;       // radius over distance below which a mesh is skipped in a view
constexpr int kDetails = static_cast<int>(MeshDetail::Count);
// Buckets before the live ones: baked boxes, matte then glossy.
constexpr int kBakedBucket = -2;
constexpr float kGlossyFrom = 0.3f;  // a material's mean gloss from which its sun highlight shows

/// One texture array layer per material, every layer's chain of the same length and sizes.
unsigned int uploadArray(const std::vector<MipChain>& layers) {
    const auto count = static_cast<GLsizei>(layers.size());
    const auto levels = static_cast<GLint>(layers.front().levels.size());
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    for (GLint level = 0; level < levels; ++level) {
        const Bitmap& first = layers.front().levels[static_cast<std::size_t>(level)];
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, first.width, first.height, count, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        for (GLsizei i = 0; i < count; ++i) {
            const Bitmap& img = layers[static_cast<std::size_t>(i)].levels[static_cast<std::size_t>(level)];
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, i, img.width, img.height, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // One mip level per lookup, not two: on llvmpipe a blend between levels costs as much as the lamps do.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

void putMatrix(float* out, const glm::mat4& m) { std::memcpy(out, &m[0][0], 16 * sizeof(float)); }

/// The sky's cloud lattice: a random value per texel, repeating.
unsigned int makeCloudNoise() {
    constexpr int kSide = 256;
    std::vector<std::uint8_t> values(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double h = std::sin(x * 127.1 + y * 311.7) * 43758.5453;
            values[static_cast<std::size_t>(y * kSide + x)] = static_cast<std::uint8_t>(std::lround((h - std::floor(h)) * 255.0));
        }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSide, kSide, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return tex;
}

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

WorldRenderer::~WorldRenderer() {
    const GLuint textures[] = {albedo_, normalGloss_, spriteTexture_, shadowTexture_, cloudNoise_};
    glDeleteTextures(5, textures);
    deleteBakedTextures();
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &skyVao_);
}

bool WorldRenderer::init(const std::vector<MipChain>& albedo, const std::vector<MipChain>& normalGloss, const MipChain& sprites,
                         std::string& error) {
    if (!lit_.build(shaders::kLitVertex, shaders::kLitFragment, error) ||
        !map_.build(shaders::kLitVertex, shaders::kLitFragment, error, "#define MAP\n") ||
        !depth_.build(shaders::kDepthVertex, shaders::kDepthFragment, error) ||
        !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !sprite_.build(shaders::kSpriteVertex, shaders::kSpriteFragment, error) ||
        !baked_.build(shaders::kLitVertex, shaders::kLitFragment, error, "#define BAKED\n") ||
        !bakedGlossy_.build(shaders::kLitVertex, shaders::kLitFragment, error, "#define BAKED\n#define GLOSSY\n") ||
        !blobs_.init(error))
        return false;
    for (const MipChain& chain : normalGloss) {
        // The last level is the picture's mean.
        const Bitmap& mean = chain.levels.back();
        glossy_.push_back(!mean.pixels.empty() && static_cast<float>(mean.pixels[3]) / 255.0f >= kGlossyFrom);
    }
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    return true;
}

void WorldRenderer::deleteBakedTextures() {
    const GLuint textures[] = {lightmap_, chartTexture_, probeUp_, probeDown_};
    glDeleteTextures(4, textures);
    glDeleteBuffers(1, &chartBuffer_);
    lightmap_ = chartTexture_ = probeUp_ = probeDown_ = chartBuffer_ = 0;
}

void WorldRenderer::useBakedLight(std::shared_ptr<const BakedLight> light) {
    if (light == light_) return;
    deleteBakedTextures();
    light_ = std::move(light);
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
    glGenBuffers(1, &chartBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, chartBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(light_->charts.size() * sizeof(glm::vec4)), light_->charts.data(), GL_STATIC_DRAW);
    glGenTextures(1, &chartTexture_);
    glBindTexture(GL_TEXTURE_BUFFER, chartTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, chartBuffer_);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    if (light_->probeUp.empty()) return;
    probeUp_ = uploadProbes(light_->probeUp, light_->probeCount);
    probeDown_ = uploadProbes(light_->probeDown, light_->probeCount);
}

void WorldRenderer::fillMeshInstance(const MeshInstance& m, float* out, bool baked) const {
    putMatrix(out, m.model);
    out[16] = m.tint.x;
    out[17] = m.tint.y;
    out[18] = m.tint.z;
    out[19] = m.layer;
    out[20] = m.uvScale;
    // How many of the view's lamps (nearest first) the shader runs for this mesh: up to the last one that reaches it.
    int lamps = 0;
    for (int i = 0; i < lampCount_; ++i) {
        const glm::vec4& l = lamps_[static_cast<std::size_t>(i)];
        if (glm::distance(glm::vec3(l), m.centre) < l.w + m.radius) lamps = i + 1;
    }
    // A baked box reads its face charts from here instead.
    out[21] = baked && m.chart >= 0 ? static_cast<float>(m.chart) : static_cast<float>(lamps);
    out[22] = m.mesh == MeshKind::Box ? 1.0f : 0.0f;
    out[23] = m.glow;
}

void WorldRenderer::collectOpaque(const FrameScene& scene, const Frustum& frustum, bool shadowCastersOnly, const glm::vec3& eye,
                                  float fullDetailRange, bool baked) {
    // One instanced draw per kind and detail of mesh; within each, near to far, so the depth test spares the
    // shading of what nearer walls hide.
    baked = baked && light_ != nullptr;
    visible_.clear();
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        const MeshInstance& m = scene.meshes[i];
        if (m.transparent || (shadowCastersOnly && !m.castShadows)) continue;
        if (!frustum.intersectsSphere(m.centre, m.radius)) continue;
        const float distance = glm::distance(m.centre, eye);
        // Things under a pixel or two across cost the rasteriser a setup each and show nothing.
        if (fullDetailRange > 0.0f && m.radius < distance * kTinyRatio) continue;
        const bool full = distance - m.radius < fullDetailRange;
        int bucket = static_cast<int>(m.mesh) * kDetails + (full ? 0 : 1);
        if (baked && m.chart >= 0) bucket = kBakedBucket + (glossy_[static_cast<std::size_t>(m.layer)] ? 1 : 0);
        visible_.push_back({bucket, std::max(0.0f, distance - m.radius), i});
    }
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        return a.bucket != b.bucket ? a.bucket < b.bucket : a.distance < b.distance;
    });
    scratch_.resize(visible_.size() * GpuMeshes::kInstanceFloats);
    for (std::size_t k = 0; k < visible_.size(); ++k)
        fillMeshInstance(scene.meshes[visible_[k].index], scratch_.data() + k * GpuMeshes::kInstanceFloats, baked);
    meshes_.uploadInstances(scratch_.data(), visible_.size());
}

void WorldRenderer::drawCollected(GlProgram* lit) {
    std::size_t run = 0;
    GlProgram* current = nullptr;
    for (std::size_t k = 1; k <= visible_.size(); ++k)
        if (k == visible_.size() || visible_[k].bucket != visible_[run].bucket) {
            const int b = visible_[run].bucket;
            const bool baked = b < 0;
            if (lit) {
                GlProgram* wanted = !baked ? lit : (b == kBakedBucket ? &baked_ : &bakedGlossy_);
                if (wanted != current) wanted->use();
                current = wanted;
            }
            if (baked) meshes_.draw(MeshKind::Box, MeshDetail::Full, run, k - run);
            else meshes_.draw(static_cast<MeshKind>(b / kDetails), static_cast<MeshDetail>(b % kDetails), run, k - run);
            run = k;
        }
}

void WorldRenderer::renderShadows(const FrameScene& scene, const glm::vec3& focus, const glm::vec3& forward) {
    shadowValid_ = scene.sun.present && scene.sun.shadows;
    if (!shadowValid_) return;
    glm::vec3 flat(forward.x, 0.0f, forward.z);
    if (glm::dot(flat, flat) > 1e-6f) flat = glm::normalize(flat);
    const glm::vec3 centre = focus + flat * (kShadowRadius * 0.55f);
    const glm::vec3 dir = glm::normalize(scene.sun.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(centre - dir * 100.0f, centre, up);
    glm::mat4 proj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 220.0f);
    // Snap to whole texels so the shadows' edges don't crawl as the camera moves.
    const glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1);
    const float half = static_cast<float>(shadowSize_) * 0.5f;
    const glm::vec2 texel(origin.x * half, origin.y * half);
    const glm::vec2 snap = (glm::round(texel) - texel) / half;
    proj[3][0] += snap.x;
    proj[3][1] += snap.y;
    lightViewProj_ = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Back faces only: lit faces never shadow themselves, and ground planes (seen from the front) cost nothing.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    depth_.use();
    depth_.set("uViewProj", lightViewProj_);
    lampCount_ = 0;
    collectOpaque(scene, Frustum::fromMatrix(lightViewProj_), true, centre, 0.0f, false);
    drawCollected();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void WorldRenderer::setSurfaceUniforms(GlProgram& program, const FrameScene& scene, const ViewParams& v, const glm::vec3& toSun) {
    program.use();
    program.set("uViewProj", v.projection * v.view);
    program.set("uCameraPos", v.eye);
    program.set("uToSun", toSun);
    program.set("uSunColor", scene.sun.present ? scene.sun.color * 2.2f : glm::vec3(0.0f));
    const AtmosphereData& air = scene.atmosphere;
    program.set("uSkyAmbient", scene.sun.present ? air.skyAmbient : air.skyAmbient * 2.0f);
    program.set("uGroundAmbient", air.groundAmbient);
    program.set("uFogColor", air.fogColor);
    program.set("uFogDensity", v.orthographic ? 0.0f : air.fogDensity);
    program.set("uLightViewProj", lightViewProj_);
    program.set("uShadowOn", shadowValid_ ? 1 : 0);
    program.set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(shadowSize_)));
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
        program.set("uProbeStep", 1.0f / light_->probeSpacing);
        program.set("uProbeCount", glm::vec3(light_->probeCount));
    }
}

GlProgram& WorldRenderer::setLighting(const FrameScene& scene, const ViewParams& v) {
    const glm::vec3 toSun = scene.sun.present ? -glm::normalize(scene.sun.direction) : glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f));
    if (light_ && !v.orthographic) {
        setSurfaceUniforms(baked_, scene, v, toSun);
        setSurfaceUniforms(bakedGlossy_, scene, v, toSun);
    }
    GlProgram& program = v.orthographic ? map_ : lit_;
    setSurfaceUniforms(program, scene, v, toSun);
    // The lamps nearest the eye.
    std::vector<PointLightData> lamps = scene.pointLights;
    std::sort(lamps.begin(), lamps.end(), [&](const PointLightData& a, const PointLightData& b) {
        return glm::distance(a.position, v.eye) - a.range < glm::distance(b.position, v.eye) - b.range;
    });
    lampCount_ = std::min<int>(kMaxLamps, static_cast<int>(lamps.size()));
    // The shader sums every slot, so the unused ones are set too: dark, and a range it can divide by.
    glm::vec3 colors[kMaxLamps] = {};
    for (int i = 0; i < kMaxLamps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        lamps_[k] = i < lampCount_ ? glm::vec4(lamps[k].position, std::max(lamps[k].range, 1e-3f)) : glm::vec4(0, 0, 0, 1);
        if (i < lampCount_) colors[i] = lamps[k].color;
    }
    program.setArray("uPointPosRange", lamps_.data(), kMaxLamps);
    program.setArray("uPointColor", colors, kMaxLamps);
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
    glActiveTexture(GL_TEXTURE0);
    return program;
}

void WorldRenderer::drawView(const FrameScene& scene, const ViewParams& v) {
    const glm::mat4 viewProj = v.projection * v.view;
    const Frustum frustum = Frustum::fromMatrix(viewProj);
    // A scene's own atmosphere tints the background between its horizon and zenith; else the camera's colour.
    const AtmosphereData& air = scene.atmosphere;
    const glm::vec3 clear = air.present && !v.orthographic ? glm::mix(air.horizon, air.zenith, 0.4f) : v.clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    GlProgram& surfaces = setLighting(scene, v);
    collectOpaque(scene, frustum, false, v.eye, v.orthographic ? 0.0f : kFullDetailRange, !v.orthographic);
    if (!v.orthographic) {
        // Depth first, then colour only where it is the nearest surface: each pixel is lit once, not once per wall
        // behind it. Shading is where a software rasteriser spends its time, even the baked boxes' cheap shading.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        depth_.use();
        depth_.set("uViewProj", viewProj);
        drawCollected();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
    }
    drawCollected(&surfaces);
    glDepthMask(GL_TRUE);
    // Before the bake the ground still takes the shadow map, and a blob would darken it twice.
    if (light_ && !v.orthographic) blobs_.draw(scene.blobs, meshes_, viewProj, v.eye, air.fogDensity);

    if (!v.orthographic) {
        sky_.use();
        sky_.set("uInverseViewProj", glm::inverse(viewProj));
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
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
    }

    // Glass, far to near.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    order_.clear();
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        const MeshInstance& m = scene.meshes[i];
        if (m.transparent && frustum.intersectsSphere(m.centre, m.radius)) order_.push_back(i);
    }
    if (!order_.empty()) {
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return glm::distance(scene.meshes[a].centre, v.eye) > glm::distance(scene.meshes[b].centre, v.eye);
        });
        scratch_.resize(order_.size() * GpuMeshes::kInstanceFloats);
        for (std::size_t k = 0; k < order_.size(); ++k) fillMeshInstance(scene.meshes[order_[k]], scratch_.data() + k * GpuMeshes::kInstanceFloats, false);
        setLighting(scene, v);
        meshes_.uploadInstances(scratch_.data(), order_.size());
        std::size_t run = 0;
        for (std::size_t k = 1; k <= order_.size(); ++k)
            if (k == order_.size() || scene.meshes[order_[k]].mesh != scene.meshes[order_[run]].mesh) {
                meshes_.draw(scene.meshes[order_[run]].mesh, MeshDetail::Full, run, k - run);
                run = k;
            }
    }

    // Flat sprites and bank notes, far to near, over whatever they lie on.
    order_.clear();
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
        const glm::mat4& m = scene.sprites[i].model;
        const float r = 0.71f * std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
        if (frustum.intersectsSphere(glm::vec3(m[3]), r)) order_.push_back(i);
    }
    if (!order_.empty()) {
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return glm::distance(glm::vec3(scene.sprites[a].model[3]), v.eye) > glm::distance(glm::vec3(scene.sprites[b].model[3]), v.eye);
        });
        scratch_.resize(order_.size() * GpuMeshes::kInstanceFloats);
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const SpriteInstance& s = scene.sprites[order_[k]];
            float* out = scratch_.data() + k * GpuMeshes::kInstanceFloats;
            putMatrix(out, s.model);
            std::memcpy(out + 16, &s.color[0], 4 * sizeof(float));
            std::memcpy(out + 20, &s.uv[0], 4 * sizeof(float));
        }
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
        glPolygonOffset(-1.0f, -2.0f);
        meshes_.uploadInstances(scratch_.data(), order_.size());
        meshes_.draw(MeshKind::Plane, MeshDetail::Full, 0, order_.size());
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace hb
