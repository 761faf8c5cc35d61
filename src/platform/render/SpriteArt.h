#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace hb {

class SpriteCanvas;

/// One procedural sprite: its name, how it paints itself into a cell, and the part of the cell it covers.
struct SpriteArt {
    std::string_view name;
    void (*paint)(SpriteCanvas&);
    bool sliced = false;
    glm::vec4 content{0.0f, 0.0f, 1.0f, 1.0f};  // x0, y0, x1, y1 of the cell, 0..1
};

/// The table of every sprite, in atlas order.
const std::vector<SpriteArt>& spriteArt();

}  // namespace hb
