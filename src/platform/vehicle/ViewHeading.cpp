/*
 * Reduces the view's forward direction to a yaw and turns the object to it.
 */
#include "platform/vehicle/ViewHeading.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace hb {

HB_REGISTER(ViewHeading);

void ViewHeading::describe(TypeBuilder<ViewHeading>& t) { t.field("view", &ViewHeading::view); }

void ViewHeading::onLateFrame() {
    const SceneObject* eye = view.get();
    if (!eye) return;
    const glm::vec3 f = eye->transform.forward();
    if (std::abs(f.x) + std::abs(f.z) < 1e-4f) return;
    // The angle runs from +z towards +x: a forward of (1, 0, 0) gives 90 degrees.
    transform().setRotation(glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace hb
