#pragma once
#include <string>
#include <string_view>

namespace hb {

/// Width:height of each named sprite, for images that preserve their aspect. The renderer records the sprites it
/// makes; an unknown sprite counts as square. Game thread.
struct SpriteAspect {
    /// Records a sprite's width / height (ignored unless positive).
    static void set(const std::string& sprite, float widthOverHeight);
    /// The recorded ratio, or 1.
    static float get(std::string_view sprite);
};

}  // namespace hb
