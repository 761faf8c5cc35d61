#include "platform/ads/HouseAds.h"

#include <array>

namespace hb {
namespace {

const std::array<HouseAd, 8> kHouseAds{{
    {"LEVEL 1: THE BRICK HOUSE", "Four treasures behind one front door.", {0.78f, 0.30f, 0.22f}},
    {"LEVEL 2: THE GARDEN GATE", "Mind the gate. Mind the police man.", {0.22f, 0.55f, 0.30f}},
    {"LEVEL 3: THE BUNGALOW", "No pawn shop here: grab and run.", {0.25f, 0.40f, 0.70f}},
    {"LEVEL 4: UPSTAIRS, DOWNSTAIRS", "The statue waits on the top floor.", {0.60f, 0.35f, 0.65f}},
    {"LEVEL 5: THE LONG HALL", "Every door is a second on the clock.", {0.80f, 0.55f, 0.15f}},
    {"LEVEL 6: THE CORNER PLOT", "Two gates, one way out.", {0.20f, 0.55f, 0.60f}},
    {"LEVEL 7: THE VILLA", "The biggest haul. The shortest fuse.", {0.70f, 0.25f, 0.40f}},
    {"LEVEL 8: THE LAST JOB", "Crack it and retire rich.", {0.35f, 0.35f, 0.40f}},
}};

}  // namespace

const HouseAd& houseAd(int creative) {
    const int n = static_cast<int>(kHouseAds.size());
    return kHouseAds[static_cast<std::size_t>(((creative % n) + n) % n)];
}

}  // namespace hb
