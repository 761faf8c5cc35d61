#include "platform/audio/IndoorArea.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace hb {
namespace {

/// Every indoor area that exists, of any scene: asked every frame, so kept rather than searched for.
std::vector<const IndoorArea*>& areas() {
    static std::vector<const IndoorArea*> all;
    return all;
}

}  // namespace

void IndoorArea::describe(TypeBuilder<IndoorArea>&) {}

void IndoorArea::onAttach() { areas().push_back(this); }

void IndoorArea::onDetach() { std::erase(areas(), this); }

bool IndoorArea::covers(const glm::vec3& at) const {
    // In the box's own frame the box is the unit cube about its origin.
    const glm::vec3 local = glm::vec3(glm::inverse(transform().worldMatrix()) * glm::vec4(at, 1.0f));
    return std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f && local.y < -0.5f;
}

bool indoors(const Scene& scene, const glm::vec3& at) {
    for (const IndoorArea* area : areas())
        if (&area->object().scene() == &scene && area->isActiveAndEnabled() && area->covers(at)) return true;
    return false;
}

HB_REGISTER(IndoorArea);

}  // namespace hb
