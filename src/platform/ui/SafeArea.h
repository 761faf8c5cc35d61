#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace hb {

/// Parts of the screen that the UI keeps clear: the corners the ad banners sit in. A canvas's own elements (its
/// direct children) move out of a reserved corner vertically, below one at the top or above one at the bottom, with
/// everything on them: those anchored to that corner all by the corner's height, so a group of buttons keeps its
/// shape; any other small one only when it would overlap the corner. Rectangles are screen pixels, origin bottom
/// left, as UiLayout's. Game thread.
struct SafeArea {
    /// What is reserved from now on (the banners on screen this frame).
    static void reserve(std::vector<glm::vec4> corners);
    static const std::vector<glm::vec4>& reserved();
    /// `rect` moved clear of the reserved corners; `anchor` is where it hangs on the screen (0..1 each way), when
    /// both its anchors are one point.
    static glm::vec4 keepClear(const glm::vec4& rect, const glm::vec2* anchor = nullptr);
};

}  // namespace hb
