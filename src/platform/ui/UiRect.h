#pragma once
#include <glm/glm.hpp>

#include "platform/core/TypeBuilder.h"

namespace hb {

/// Where a UI object sits inside its parent's rectangle: anchors as shares of the parent's rectangle, then offsets
/// and a size from them. Vectors use x and y only (scene files have no 2-D field kind); (0,0) is the parent's
/// bottom-left corner, (1,1) its top-right.
/// Offsets and sizes are in the canvas's reference pixels.
class UiRect final : public Component {
    HB_COMPONENT(UiRect)
public:
    glm::vec3 anchorMin{0.5f, 0.5f, 0.0f};
    glm::vec3 anchorMax{0.5f, 0.5f, 0.0f};
    /// The point of the rectangle that anchoredPosition places (0..1 of its own size).
    glm::vec3 pivot{0.5f, 0.5f, 0.0f};
    /// Pivot offset from the anchors' reference point.
    glm::vec3 anchoredPosition{0.0f};
    /// Size beyond the anchors' span: the full size when both anchors coincide.
    glm::vec3 sizeDelta{100.0f, 100.0f, 0.0f};
    /// The pivot sits at the object's world position in screen pixels (x, y from the bottom left) instead: for
    /// markers that game code moves about the screen. The anchors are then ignored.
    bool followTransform = false;

    static void describe(TypeBuilder<UiRect>& t);
};

}  // namespace hb
