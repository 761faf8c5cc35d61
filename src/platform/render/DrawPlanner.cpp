#include "platform/render/DrawPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace hb {
namespace {

constexpr float kShadowRadius = 26.0f;
constexpr float kFullDetailRange = 14.0f;  // metres; farther curved meshes use their low-detail cut
constexpr float kTinyRatio = 0.0025f;       // radius over distance below which a mesh is skipped in a view
constexpr int kDetails = static_cast<int>(MeshDetail::Count);
// Buckets before the live ones: baked boxes, matte then glossy; after them the still meshes lit at their corners.
constexpr int kBakedBucket = -2;
constexpr int kStillBuckets = static_cast<int>(MeshKind::Count) * kDetails;

void putMatrix(float* out, const glm::mat4& m) { std::memcpy(out, &m[0][0], 16 * sizeof(float)); }

void fillMeshInstance(const MeshInstance& m, float* out, bool baked, int lampCount, const glm::vec4* lamps) {
    putMatrix(out, m.model);
    out[16] = m.tint.x;
    out[17] = m.tint.y;
    out[18] = m.tint.z;
    out[19] = m.layer;
    out[20] = m.uvScale;
    // How many of the view's lamps (nearest first) the shader runs for this mesh: up to the last one that reaches it.
    int reaching = 0;
    for (int i = 0; i < lampCount; ++i) {
        const glm::vec4& l = lamps[i];
        if (glm::distance(glm::vec3(l), m.centre) < l.w + m.radius) reaching = i + 1;
    }
    // A baked box reads its face charts from here instead.
    out[21] = baked && m.chart >= 0 ? static_cast<float>(m.chart) : static_cast<float>(reaching);
    out[22] = m.mesh == MeshKind::Box ? 1.0f : 0.0f;
    out[23] = m.glow;
}

}  // namespace

std::vector<Draw> ViewPlan::draws() const {
    std::vector<Draw> all = depthFirst;
    all.insert(all.end(), opaque.begin(), opaque.end());
    all.insert(all.end(), blobs.begin(), blobs.end());
    if (sky) all.push_back(Draw{DrawKind::Sky, MeshKind::Count, MeshDetail::Full, 0, 1});
    all.insert(all.end(), glass.begin(), glass.end());
    all.insert(all.end(), sprites.begin(), sprites.end());
    return all;
}

std::vector<bool> glossyLayers(const std::vector<MipChain>& normalGloss) {
    constexpr float kGlossyFrom = 0.3f;  // a material's mean gloss from which its sun highlight shows
    std::vector<bool> glossy;
    for (const MipChain& chain : normalGloss) {
        // The last level is the picture's mean.
        const Bitmap& mean = chain.levels.back();
        glossy.push_back(!mean.pixels.empty() && static_cast<float>(mean.pixels[3]) / 255.0f >= kGlossyFrom);
    }
    return glossy;
}

bool DrawPlanner::glossy(float layer) const {
    const auto i = static_cast<std::size_t>(layer);
    return i < glossy_.size() && glossy_[i];
}

void DrawPlanner::collectOpaque(const FrameScene& scene, const Frustum& frustum, bool shadowCastersOnly, const glm::vec3& eye,
                                float fullDetailRange, bool baked, DrawKind kind, int lampCount, const glm::vec4* lamps,
                                std::vector<Draw>& draws, std::vector<float>& instances) {
    // One instanced draw per kind and detail of mesh; within each, near to far, so the depth test spares the
    // shading of what nearer walls hide.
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
        if (baked && m.chart >= 0) bucket = kBakedBucket + (glossy(m.layer) ? 1 : 0);
        else if (baked && m.still) bucket += kStillBuckets;
        visible_.push_back({bucket, std::max(0.0f, distance - m.radius), i});
    }
    std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) {
        return a.bucket != b.bucket ? a.bucket < b.bucket : a.distance < b.distance;
    });
    instances.resize(visible_.size() * kInstanceFloats);
    for (std::size_t k = 0; k < visible_.size(); ++k)
        fillMeshInstance(scene.meshes[visible_[k].index], instances.data() + k * kInstanceFloats, baked, lampCount, lamps);
    draws.clear();
    std::size_t run = 0;
    for (std::size_t k = 1; k <= visible_.size(); ++k)
        if (k == visible_.size() || visible_[k].bucket != visible_[run].bucket) {
            const int b = visible_[run].bucket;
            Draw d{kind, MeshKind::Box, MeshDetail::Full, run, k - run};
            if (b >= 0) {
                if (b >= kStillBuckets) d.kind = DrawKind::Still;
                d.mesh = static_cast<MeshKind>(b % kStillBuckets / kDetails);
                d.detail = static_cast<MeshDetail>(b % kDetails);
            } else {
                d.kind = b == kBakedBucket ? DrawKind::Baked : DrawKind::BakedGlossy;
            }
            draws.push_back(d);
            run = k;
        }
}

const ShadowPlan& DrawPlanner::planShadows(const FrameScene& scene, const glm::vec3& focus, const glm::vec3& forward) {
    ShadowPlan& plan = shadow_;
    plan.valid = scene.sun.present && scene.sun.shadows;
    plan.draws.clear();
    if (!plan.valid) return plan;
    glm::vec3 flat(forward.x, 0.0f, forward.z);
    if (glm::dot(flat, flat) > 1e-6f) flat = glm::normalize(flat);
    const glm::vec3 centre = focus + flat * (kShadowRadius * 0.55f);
    const glm::vec3 dir = glm::normalize(scene.sun.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(centre - dir * 100.0f, centre, up);
    glm::mat4 proj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 220.0f);
    // Snap to whole texels so the shadows' edges don't crawl as the camera moves.
    const glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1);
    const float half = static_cast<float>(ShadowPlan::kSize) * 0.5f;
    const glm::vec2 texel(origin.x * half, origin.y * half);
    const glm::vec2 snap = (glm::round(texel) - texel) / half;
    proj[3][0] += snap.x;
    proj[3][1] += snap.y;
    plan.lightViewProj = proj * view;
    collectOpaque(scene, Frustum::fromMatrix(plan.lightViewProj), true, centre, 0.0f, false, DrawKind::ShadowDepth, 0,
                  nullptr, plan.draws, plan.instances);
    return plan;
}

const ViewPlan& DrawPlanner::planView(const FrameScene& scene, const ViewParams& v, bool bakedLight) {
    ViewPlan& plan = view_;
    plan.scene = &scene;
    plan.view = v;
    const glm::mat4 viewProj = v.projection * v.view;
    const Frustum frustum = Frustum::fromMatrix(viewProj);
    // A scene's own atmosphere tints the background between its horizon and zenith; else the camera's colour.
    const AtmosphereData& air = scene.atmosphere;
    plan.clear = air.present && !v.orthographic ? glm::mix(air.horizon, air.zenith, 0.4f) : v.clearColor;
    plan.toSun = scene.sun.present ? -glm::normalize(scene.sun.direction) : glm::normalize(glm::vec3(-0.4f, 0.8f, -0.45f));

    // The lamps nearest the eye.
    lamps_ = scene.pointLights;
    std::sort(lamps_.begin(), lamps_.end(), [&](const PointLightData& a, const PointLightData& b) {
        return glm::distance(a.position, v.eye) - a.range < glm::distance(b.position, v.eye) - b.range;
    });
    const int lampCount = std::clamp(std::min(scene.lampLimit, static_cast<int>(lamps_.size())), 0, kMaxLamps);
    // The shader sums every slot, so the unused ones are set too: dark, and a range it can divide by.
    for (int i = 0; i < kMaxLamps; ++i) {
        const auto k = static_cast<std::size_t>(i);
        plan.lamps[k] = i < lampCount ? glm::vec4(lamps_[k].position, std::max(lamps_[k].range, 1e-3f)) : glm::vec4(0, 0, 0, 1);
        plan.lampColors[k] = i < lampCount ? lamps_[k].color : glm::vec3(0.0f);
    }

    collectOpaque(scene, frustum, false, v.eye, v.orthographic ? 0.0f : kFullDetailRange, bakedLight && !v.orthographic,
                  v.orthographic ? DrawKind::Map : DrawKind::Lit, lampCount, plan.lamps.data(), plan.opaque, plan.opaqueInstances);
    plan.depthFirst.clear();
    // Depth first, then colour only where it is the nearest surface: each pixel is lit once, not once per wall
    // behind it. Shading is where a software rasteriser spends its time, even the baked boxes' cheap shading.
    if (!v.orthographic)
        for (Draw d : plan.opaque) {
            d.kind = DrawKind::DepthFirst;
            plan.depthFirst.push_back(d);
        }
    plan.blobs.clear();
    // Before the bake the ground still takes the shadow map, and a blob would darken it twice.
    if (bakedLight && !v.orthographic && !scene.blobs.empty())
        plan.blobs.push_back(Draw{DrawKind::BlobShadows, MeshKind::Plane, MeshDetail::Full, 0, scene.blobs.size()});
    plan.sky = !v.orthographic;

    // Glass, far to near.
    order_.clear();
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        const MeshInstance& m = scene.meshes[i];
        if (m.transparent && frustum.intersectsSphere(m.centre, m.radius)) order_.push_back(i);
    }
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return glm::distance(scene.meshes[a].centre, v.eye) > glm::distance(scene.meshes[b].centre, v.eye);
    });
    plan.glassInstances.resize(order_.size() * kInstanceFloats);
    for (std::size_t k = 0; k < order_.size(); ++k)
        fillMeshInstance(scene.meshes[order_[k]], plan.glassInstances.data() + k * kInstanceFloats, false, lampCount, plan.lamps.data());
    plan.glass.clear();
    std::size_t run = 0;
    for (std::size_t k = 1; k <= order_.size(); ++k)
        if (k == order_.size() || scene.meshes[order_[k]].mesh != scene.meshes[order_[run]].mesh) {
            plan.glass.push_back(Draw{DrawKind::Glass, scene.meshes[order_[run]].mesh, MeshDetail::Full, run, k - run});
            run = k;
        }

    // Flat sprites and bank notes, far to near, over whatever they lie on.
    order_.clear();
    for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
        const glm::mat4& m = scene.sprites[i].model;
        const float r = 0.71f * std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
        if (frustum.intersectsSphere(glm::vec3(m[3]), r)) order_.push_back(i);
    }
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return glm::distance(glm::vec3(scene.sprites[a].model[3]), v.eye) > glm::distance(glm::vec3(scene.sprites[b].model[3]), v.eye);
    });
    plan.spriteInstances.resize(order_.size() * kInstanceFloats);
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const SpriteInstance& s = scene.sprites[order_[k]];
        float* out = plan.spriteInstances.data() + k * kInstanceFloats;
        putMatrix(out, s.model);
        std::memcpy(out + 16, &s.color[0], 4 * sizeof(float));
        std::memcpy(out + 20, &s.uv[0], 4 * sizeof(float));
    }
    plan.sprites.clear();
    if (!order_.empty()) plan.sprites.push_back(Draw{DrawKind::Sprites, MeshKind::Plane, MeshDetail::Full, 0, order_.size()});
    return plan;
}

}  // namespace hb
