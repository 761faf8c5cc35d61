/*
 * Finds which footstep clip suits the ground in two table lookups: a mesh's material gives a kind
 * of floor, and the kind gives a clip. An unlisted material yields an empty kind, which
 * stepClipFor() turns into the pavement step.
 */
#include "platform/audio/FloorSound.h"

#include <array>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace hb {
namespace {

// A new kind on the right needs its own row in kStepClips, or it will sound like pavement.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kMaterialFloors{{
    {"wood", "wood"},
    {"tiles", "tile"},
    {"plaster", "tile"},
    {"fabric", "carpet"},
    {"grass", "grass"},
    {"leaves", "grass"},
    {"asphalt", "pavement"},
    {"concrete", "pavement"},
    {"brick", "pavement"},
    {"roof", "pavement"},
    {"snow", "snow"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kStepClips{{
    {"wood", "step_wood"},
    {"tile", "step_tile"},
    {"carpet", "step_carpet"},
    {"grass", "step_grass"},
    {"pavement", "step_pavement"},
    {"snow", "step_snow"},
}};

}  // namespace

std::string_view stepClipFor(std::string_view floor) {
    for (const auto& [kind, clip] : kStepClips)
        if (kind == floor) return clip;
    return "step_pavement";
}

std::string_view floorOfMaterial(std::string_view material) {
    for (const auto& [name, kind] : kMaterialFloors)
        if (name == material) return kind;
    return "";
}

std::string_view floorOf(const SceneObject& ground) {
    // The nearest object with a renderer, from the ground upwards, decides; if its material is
    // unlisted, the parents above it are not asked.
    for (const SceneObject* o = &ground; o; o = o->parent())
        if (const auto* r = o->component<MeshRenderer>()) return floorOfMaterial(r->material);
    return "";
}

}  // namespace hb
