/*
 * Keeps one shared list of reserved screen rectangles and shifts UI rectangles vertically out of
 * them. The corners are handled in list order, each working on the result of the one before.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/Screen.h"

namespace hb {
namespace {

std::vector<glm::vec4>& corners() {
    static std::vector<glm::vec4> reserved;
    return reserved;
}

bool overlap(const glm::vec4& a, const glm::vec4& b) {
    // Strict comparisons: rectangles that merely touch do not overlap, so one moved flush against
    // a corner counts as clear.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

}  // namespace

void SafeArea::reserve(std::vector<glm::vec4> reserved) { corners() = std::move(reserved); }

const std::vector<glm::vec4>& SafeArea::reserved() { return corners(); }

glm::vec4 SafeArea::keepClear(const glm::vec4& rect, const glm::vec2* anchor) {
    const float width = static_cast<float>(Screen::width), height = static_cast<float>(Screen::height);
    glm::vec4 out = rect;
    for (const glm::vec4& corner : corners()) {
        // Half a pixel of slack absorbs rounding.
        const bool atTop = corner.y + corner.w >= height - 0.5f;
        const bool atRight = corner.x + corner.z >= width - 0.5f;
        const glm::vec2 cornerAnchor(atRight ? 1.0f : 0.0f, atTop ? 1.0f : 0.0f);
        if (anchor && *anchor == cornerAnchor) {
            out.y += atTop ? -corner.w : corner.w;
            continue;
        }
        // A backdrop or a panel that fills the screen stays where it is; what sits on it is the panel's to place.
        if (out.z > width * 0.5f || out.w > height * 0.5f || !overlap(out, corner)) continue;
        // A top corner starting at y 980 puts an element 50 high at 930.
        out.y = atTop ? corner.y - out.w : corner.y + corner.w;
    }
    return out;
}

}  // namespace hb
