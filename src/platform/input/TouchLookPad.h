#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// A touch area where dragging turns the view (the walker's look).
class TouchLookPad : public Component {
    HB_COMPONENT(TouchLookPad)
public:
    /// Degrees of turn per pixel of drag.
    float sensitivity = 0.2f;

    static void describe(TypeBuilder<TouchLookPad>& t);
};

}  // namespace hb
