/*
 * Finds the floor kind under a foot by asking the attached step surfaces, which enter and leave a
 * shared list as they attach and detach.
 */
#include "platform/audio/StepSurface.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace hb {
namespace {

// A foot this far above or below the top still stands on it.
constexpr float kTread = 0.12f;

// Built on first use, so it is ready whenever the first surface attaches. The pointers own
// nothing.
std::vector<const StepSurface*>& surfaces() {
    static std::vector<const StepSurface*> all;
    return all;
}

}  // namespace

void StepSurface::describe(TypeBuilder<StepSurface>& t) { t.field("floor", &StepSurface::floor); }

void StepSurface::onAttach() { surfaces().push_back(this); }

// Without this the list would keep a pointer to a destroyed surface.
void StepSurface::onDetach() { std::erase(surfaces(), this); }

bool StepSurface::under(const glm::vec3& at) const {
    const glm::mat4 world = transform().worldMatrix();
    // In local space the box spans -0.5 to 0.5 whatever its scale or turn. Height is compared in
    // world units, so the tread doesn't scale with the rug.
    const glm::vec3 local = glm::vec3(glm::inverse(world) * glm::vec4(at, 1.0f));
    const float top = (world * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f)).y;
    return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f && std::abs(at.y - top) <= kTread;
}

std::optional<std::string_view> stepSurfaceAt(const Scene& scene, const glm::vec3& at) {
    // Where surfaces overlap, the one attached first wins. The result views that surface's own
    // string, so use it before the surface goes or its floor changes.
    for (const StepSurface* s : surfaces())
        if (&s->object().scene() == &scene && s->isActiveAndEnabled() && s->under(at)) return s->floor;
    return std::nullopt;
}

HB_REGISTER(StepSurface);

}  // namespace hb
