#pragma once
#include <glm/glm.hpp>

namespace hb {

/// The simulated networks' own creatives: house ads for the game's levels.
struct HouseAd {
    const char* title;
    const char* line;
    glm::vec3 colour;
};

/// The creative for a show number; the list repeats.
const HouseAd& houseAd(int creative);

}  // namespace hb
