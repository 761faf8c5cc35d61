#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Bitmap.h"

namespace hb {

/// Where a sprite sits in the atlas.
struct SpriteRegion {
    glm::vec4 uv{0.0f};   // u0, v0 (top left), u1, v1 (bottom right), atlas rows top to bottom
    bool sliced = false;  // nine-slice: the outer quarter of the cell keeps its size
};

/// Every procedural sprite painted into one picture, and a plain white region for rectangles.
class SpriteAtlas {
public:
    /// Paints every sprite (the cells in parallel). `cell` is the edge of one sprite in pixels.
    static SpriteAtlas build(int cell = 128);

    const Bitmap& image() const { return image_; }
    /// Hands the picture over (to be uploaded), leaving an empty one; the regions stay.
    Bitmap takeImage() {
        Bitmap out = std::move(image_);
        image_ = {};
        return out;
    }
    /// The sprite's region, or the white region for an unknown name.
    const SpriteRegion& region(std::string_view name) const;
    const SpriteRegion& white() const { return white_; }

private:
    Bitmap image_;
    std::unordered_map<std::string, SpriteRegion> regions_;
    SpriteRegion white_;
};

}  // namespace hb
