#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/TypeBuilder.h"

namespace hb {

/// An on-screen stick: its object's raycast Image is the area, `knob` follows the finger inside it. Its value feeds
/// the walk (move) or the car (steer, throttle).
class TouchJoystick : public Component {
    HB_COMPONENT(TouchJoystick)
public:
    /// The knob's object (a child with a UiRect); it is moved by anchoredPosition.
    ObjectRef knob;
    /// "walk" or "drive".
    std::string controls = "walk";
    /// Fraction of the radius that still reads as centred.
    float deadZone = 0.1f;

    static void describe(TypeBuilder<TouchJoystick>& t);

    /// Points the stick at a screen point (pixels, origin bottom left) inside the area `rect`, `scale` the canvas's
    /// screen pixels per reference pixel; the value is clamped to the unit circle.
    void drag(const glm::vec2& point, const glm::vec4& rect, float scale);
    /// Lets go: the value returns to zero and the knob to the centre.
    void release();
    /// x right, y up; length at most 1.
    glm::vec2 value() const { return value_; }

private:
    glm::vec2 value_{0.0f};
};

}  // namespace hb
