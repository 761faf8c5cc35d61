#pragma once
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/FrameScene.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ViewParams.h"

namespace hb {

/// What one draw of a pass is for; the backend picks its program and state by it.
enum class DrawKind {
    ShadowDepth,  // a shadow caster into the sun's shadow map
    DepthFirst,   // an opaque mesh's depth only, before its colour
    Lit,          // an opaque mesh lit live, seen in perspective
    Map,          // an opaque mesh seen from above (minimap, panels)
    Baked,        // a box that stays put, lit by the bake
    BakedGlossy,  // the same with the sun's highlight
    Still,        // a mesh that stays put but has no charts (a pot, a shade, a crown, a pole, a roof): lit at its corners
    BlobShadows,  // the soft patches under what moves, over the baked surfaces
    Sky,          // the sky triangle behind everything
    Glass,        // a transparent mesh, far to near
    Sprites,      // every flat sprite and bank note, far to near
    Count
};

/// One instanced draw: `count` instances of a mesh from `first` of the pass's instance list.
struct Draw {
    DrawKind kind = DrawKind::Lit;
    MeshKind mesh = MeshKind::Box;
    MeshDetail detail = MeshDetail::Full;
    std::size_t first = 0, count = 0;
};

/// Floats per instance: the model matrix's columns, then two vec4 the shader reads as it likes.
constexpr int kInstanceFloats = 24;
/// Lamps a view lights its meshes with at most (the nearest to the eye).
constexpr int kMaxLamps = 4;

/// The sun's shadow map this frame: its view and the casters' draws.
struct ShadowPlan {
    bool valid = false;  // false when the scene's sun casts none: nothing is drawn and the views read no shadow
    static constexpr int kSize = 1024;  // texels along a side
    glm::mat4 lightViewProj{1.0f};
    std::vector<Draw> draws;
    std::vector<float> instances;
};

/// One view's draws in the order they are made: in perspective the opaque meshes' depth first, then the opaque
/// meshes lit, the blob shadows, the sky, glass far to near, sprites far to near. The depth and lit draws read
/// `opaqueInstances`, the glass and sprite draws their own list, the blob shadows the scene's blobs.
struct ViewPlan {
    const FrameScene* scene = nullptr;
    ViewParams view;
    glm::vec3 clear{0.0f};  // the background colour
    glm::vec3 toSun{0.0f, 1.0f, 0.0f};
    std::array<glm::vec4, kMaxLamps> lamps{};  // position, range; the unused ones dark, with a range to divide by
    std::array<glm::vec3, kMaxLamps> lampColors{};
    std::vector<Draw> depthFirst, opaque, blobs, glass, sprites;
    bool sky = false;
    std::vector<float> opaqueInstances, glassInstances, spriteInstances;

    /// Every draw of the view, in order (the sky as one Sky draw).
    std::vector<Draw> draws() const;
};

}  // namespace hb
