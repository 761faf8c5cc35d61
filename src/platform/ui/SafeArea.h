#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace hb {

/// Parts of the screen that the UI keeps clear: the corners the ad banners sit in. A canvas's own elements (its
/// direct children, short of the ones that fill the screen) that would overlap a reserved corner move out of it
/// vertically, below a corner at the top or above one at the bottom, with everything on them. Rectangles are screen
/// pixels, origin bottom left, as UiLayout's. Game thread.
struct SafeArea {
    /// What is reserved from now on (the banners on screen this frame).
    static void reserve(std::vector<glm::vec4> corners);
    static const std::vector<glm::vec4>& reserved();
    /// `rect` moved clear of the reserved corners.
    static glm::vec4 keepClear(const glm::vec4& rect);
};

}  // namespace hb
