#pragma once
#include <array>
#include <span>
#include <string_view>

namespace hb {

/// Whether a key is progress kept across launches or state of the running level that merely lives in the store.
enum class KeyLifetime { Progress, LevelState };

struct PreferenceKey {
    std::string_view key;
    KeyLifetime lifetime;
    bool text;               // holds a text instead of an integer
    std::string_view meaning;
};

/// Every key the game reads or writes. Nothing outside this table is a key of the game's.
std::span<const PreferenceKey> preferenceKeys();
/// The catalogue entry of a key, or nullptr.
const PreferenceKey* findPreferenceKey(std::string_view key);

/// The selection register: the sixteen door and gate keys, at most one of them 1, in door-table order.
inline constexpr std::array<std::string_view, 16> kDoorKeys{
    "MainGate", "main_door", "door2", "door3", "door4", "door5", "door6", "door7", "door8", "door9",
    "top_door1", "top_door2", "top_door3", "top_door4", "top_door5", "top_door6"};

/// The loot keys, which are also the loot items' names and tags.
inline constexpr std::array<std::string_view, 4> kLootKeys{"Our 1st Item", "Our 2nd Item", "Our 3rd Item",
                                                             "Our 4th Item"};

/// Unlock keys of levels 2 to 8 ("Level2" ... "Level8"); level 1 is always open.
inline constexpr std::array<std::string_view, 7> kUnlockKeys{"Level2", "Level3", "Level4", "Level5",
                                                               "Level6", "Level7", "Level8"};

/// Start markers of the levels whose phone panel earns an unlock, in the order they are consumed.
inline constexpr std::array<std::string_view, 3> kStartMarkers{"2Level2", "2Level4", "2Level6"};

inline constexpr std::string_view kLevel1Marker = "Level1";
inline constexpr std::string_view kScoreKey = "myscore";
inline constexpr std::string_view kDoorHintKey = "Thumb";
inline constexpr std::string_view kPickHintKey = "Thumb1";
inline constexpr std::string_view kPoliceHintKey = "PoliceHint";
inline constexpr std::string_view kCoinsKey = "coins";
inline constexpr std::string_view kCatchesKey = "Catches";
inline constexpr std::string_view kRewardKey = "GetReward";
inline constexpr std::string_view kStartTimerKey = "StartTimer";
inline constexpr std::string_view kSellPointKey = "SellPoint";
inline constexpr std::string_view kHandOverKey = "End Point1";

/// Records: "BestTime1".."BestTime8" (whole ms of game time from a level's start to its win), "BestCash1".., and
/// "Stars1".. (the stars earned, bits of LevelRecords' kStar*), never lowered; the counters below only grow.
inline constexpr std::string_view kBestTimeStem = "BestTime";
inline constexpr std::string_view kBestCashStem = "BestCash";
inline constexpr std::string_view kStarsStem = "Stars";
inline constexpr std::string_view kWinsKey = "Wins";
inline constexpr std::string_view kPlaySecondsKey = "PlaySeconds";

/// The scenes in build order; the eight levels stand directly after one another.
inline constexpr std::array<std::string_view, 10> kSceneNames{
    "Main Menu", "Level Selection", "Scene 1st", "Scene 2nd", "Scene 3rd",
    "Scene 4th", "Scene 5th", "Scene 6th", "Scene 7th", "Scene 8th"};

}  // namespace hb
