/*
 * Turns a finger position into a stick value and moves the knob to match; the value stays until
 * the next drag or release.
 */
#include "platform/input/TouchJoystick.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace hb {
namespace {

void placeKnob(const ObjectRef& knob, const glm::vec2& offset) {
    if (auto* o = knob.get())
        if (auto* r = o->component<UiRect>()) r->anchoredPosition = {offset, 0.0f};
}

}  // namespace

void TouchJoystick::describe(TypeBuilder<TouchJoystick>& t) {
    t.field("knob", &TouchJoystick::knob).field("controls", &TouchJoystick::controls).field("deadZone", &TouchJoystick::deadZone);
}

// For a 200 by 100 area at the origin, the centre is (100, 50) and the radius 50. A finger at
// (160, 130) gives (1.2, 1.6), length 2, clamped to (0.6, 0.8); at scale 2 the knob sits at (15,
// 20).
void TouchJoystick::drag(const glm::vec2& point, const glm::vec4& rect, float scale) {
    const glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const float radius = std::max(1.0f, std::min(rect.z, rect.w) * 0.5f);
    glm::vec2 v = (point - centre) / radius;
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    placeKnob(knob, v * radius / std::max(scale, 1e-6f));
    // Inside the dead zone the knob still follows the finger, but the value reads zero.
    value_ = length < deadZone ? glm::vec2(0.0f) : v;
}

void TouchJoystick::release() {
    value_ = glm::vec2(0.0f);
    placeKnob(knob, glm::vec2(0.0f));
}

HB_REGISTER(TouchJoystick);

}  // namespace hb
