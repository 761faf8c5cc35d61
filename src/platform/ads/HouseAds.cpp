/*
 * Picks an ad for a show number from two fixed tables. The list is rebuilt on each call, with
 * levels whose key does not read 1 in Preferences first and the tips after them. Unlocking a level
 * shortens the list, so the same number can give a different ad afterwards.
 */
#include "platform/ads/HouseAds.h"

#include <array>
#include <vector>

#include "platform/store/Preferences.h"

namespace hb {
namespace {

struct LevelAd {
    const char* unlockKey;  // the save's key that opens the level
    const char* title;
    const char* line;
    glm::vec3 colour;
};

// Level 1 is always open, so it is never advertised.
const std::array<LevelAd, 7> kLevels{{
    {"Level2", "LEVEL 2: THE GARDEN GATE", "Mind the gate. Mind the police man.", {0.22f, 0.55f, 0.30f}},
    {"Level3", "LEVEL 3: THE BUNGALOW", "No pawn shop here: grab and run.", {0.25f, 0.40f, 0.70f}},
    {"Level4", "LEVEL 4: UPSTAIRS, DOWNSTAIRS", "The statue waits on the top floor.", {0.60f, 0.35f, 0.65f}},
    {"Level5", "LEVEL 5: THE LONG HALL", "Every door is a second on the clock.", {0.80f, 0.55f, 0.15f}},
    {"Level6", "LEVEL 6: THE CORNER PLOT", "Two gates, one way out.", {0.20f, 0.55f, 0.60f}},
    {"Level7", "LEVEL 7: THE VILLA", "The biggest haul. The shortest fuse.", {0.70f, 0.25f, 0.40f}},
    {"Level8", "LEVEL 8: THE LAST JOB", "Snow on the roofs, and one last house.", {0.35f, 0.35f, 0.40f}},
}};

struct Tip {
    const char* title;
    const char* line;
};

const std::array<Tip, 5> kTips{{
    {"TIP: THE FRONT DOOR", "The alarm starts there: walk the yard first."},
    {"TIP: SELL AT THE COUNTER", "Each item sold adds to your cash."},
    {"TIP: OUT OF HIS SIGHT", "The police man gives up 12 m away."},
    {"TIP: AIM FOR THE HAND", "The hand shows what is within reach."},
    {"TIP: PARK IN THE CIRCLE", "Hold still until the bar fills."},
}};

}  // namespace

HouseAd houseAd(int creative) {
    std::vector<HouseAd> ads;
    // The picture name reuses what follows the first five characters of the key, so "Level3"
    // becomes "picture:level3"; a new key has to keep that shape.
    for (const LevelAd& level : kLevels)
        if (Preferences::getInt(level.unlockKey) != 1)
            ads.push_back({level.title, level.line, "Still to come on your way through the game", level.colour,
                           std::string("picture:level") + std::string(level.unlockKey).substr(5)});
    for (const Tip& tip : kTips) ads.push_back({tip.title, tip.line, "A tip from the crew", {0.2f, 0.24f, 0.3f}, ""});
    const int n = static_cast<int>(ads.size());
    // Wraps any number into the list, negative ones included: with all 12 ads, 14 gives 2 and -1
    // gives 11. The tips are added unconditionally, so n is never 0.
    return ads[static_cast<std::size_t>(((creative % n) + n) % n)];
}

}  // namespace hb
