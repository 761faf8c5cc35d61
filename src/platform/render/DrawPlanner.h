#pragma once
#include <cstddef>
#include <vector>

#include "platform/render/DrawPlan.h"
#include "platform/render/MipChain.h"

namespace hb {

/// By material layer (its normal-gloss chain), whether the sun's highlight on it is worth a texture tap.
std::vector<bool> glossyLayers(const std::vector<MipChain>& normalGloss);

/// Turns a frame's scene into the draws of its passes, touching no GL: which meshes a view sees, in which buckets
/// (one instanced draw per kind and detail of mesh, baked boxes apart, near to far within each), their instance
/// data, the lamps nearest the eye, glass and sprites far to near. The plans it returns stay valid until its next
/// plan of the same kind.
class DrawPlanner {
public:
    /// `glossy`, by material layer: its sun highlight is worth a texture tap (baked boxes of it draw BakedGlossy).
    explicit DrawPlanner(std::vector<bool> glossy = {}) : glossy_(std::move(glossy)) {}

    /// The sun's shadow map over the ground round `focus`, the part of the world a camera at `focus` looking along
    /// `forward` sees up close.
    const ShadowPlan& planShadows(const FrameScene& scene, const glm::vec3& focus, const glm::vec3& forward);
    /// A view of the scene; `bakedLight` when the scene's charts have a baked light to read.
    const ViewPlan& planView(const FrameScene& scene, const ViewParams& view, bool bakedLight);

private:
    struct Visible {
        int bucket;  // mesh kind and detail, or a baked bucket
        float distance;
        std::size_t index;
    };
    /// The opaque meshes seen through `frustum` into draws of `kind` (baked boxes in buckets of their own when
    /// `baked`), their instances into `instances`. Meshes farther than `fullDetailRange` from `eye` (every mesh
    /// when it is 0) take their low-detail cut.
    void collectOpaque(const FrameScene& scene, const Frustum& frustum, bool shadowCastersOnly, const glm::vec3& eye,
                       float fullDetailRange, bool baked, DrawKind kind, int lampCount, const glm::vec4* lamps,
                       std::vector<Draw>& draws, std::vector<float>& instances);
    bool glossy(float layer) const;

    std::vector<bool> glossy_;
    ShadowPlan shadow_;
    ViewPlan view_;
    std::vector<Visible> visible_;
    std::vector<std::size_t> order_;
    std::vector<PointLightData> lamps_;
};

}  // namespace hb
