#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

/// A line for the development view, in world metres.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec3 color{1.0f};
    /// Time::frameCount when it was drawn; a line shows for that frame only.
    long frame = 0;
};

/// Lines drawn for the development view (detection rays and the like). Never shown to the player. Game thread only.
struct DebugDraw {
    static inline const glm::vec3 green{0.0f, 1.0f, 0.0f};

    /// Draws a line from `from` to `to` (world metres) for the current frame. The lines of earlier frames are dropped
    /// then; at most kMaxLines are kept per frame.
    static void line(const glm::vec3& from, const glm::vec3& to, const glm::vec3& color);
    /// The lines of the latest frame that drew any (check `frame` against Time::frameCount).
    static const std::vector<DebugLine>& lines();
    /// Drops every line.
    static void clear();

    static constexpr std::size_t kMaxLines = 4096;
};

}  // namespace hb
