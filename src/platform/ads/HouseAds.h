#pragma once
#include <string>

#include <glm/glm.hpp>

namespace hb {

/// The simulated networks' own creatives: the game's levels the player has not reached yet, and gameplay tips.
/// Never an invitation to get the game being played.
struct HouseAd {
    std::string title;
    std::string line;
    /// What brings the player there (a level's ad) or a short heading (a tip).
    std::string prompt;
    glm::vec3 colour{0.3f};
    /// A level's view, the UI picture "picture:levelN" (assets/pictures, made by tools/house_ad_pictures.sh); empty
    /// for a tip.
    std::string picture;
};

/// The creative for a show number: the levels whose unlock key the save does not hold yet, then the tips, in turn.
HouseAd houseAd(int creative);

}  // namespace hb
